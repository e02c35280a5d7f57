pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Sets up a PIN (or replaces the one in place without asking for it).
AppDialog {
    id: dialog
    objectName: "pinSetupDialog"

    signal message(string text)

    title: "PIN-Sperre einrichten"
    width: Math.min(440, parent ? parent.width - 32 : 440)

    // Once a PIN is typed, a click outside leaves the dialog open.
    edited: formState.edited
    onAboutToShow: {
        first.text = "";
        second.text = "";
        formState.start();
    }
    onOpened: {
        setup.clearError();
        first.forceActiveFocus();
    }

    FormState {
        id: formState
        values: [first.text, second.text]
    }

    PinSetupState {
        id: setup
        objectName: "pinSetupState"
        onAccepted: dialog.close()
        onMessage: (text) => dialog.message(text)
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14

        Label {
            Layout.fillWidth: true
            text: qsTr("Die PIN wird niemals im Klartext gespeichert.")
            wrapMode: Text.Wrap
        }
        LabeledField {
            id: first
            objectName: "pinFirst"
            Layout.fillWidth: true
            label: "PIN (mindestens 4 Zeichen)"
            echoMode: TextInput.Password
            error: setup.error
        }
        LabeledField {
            id: second
            objectName: "pinSecond"
            Layout.fillWidth: true
            label: "PIN wiederholen"
            echoMode: TextInput.Password
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "pinSaveButton"
                label: "PIN speichern"
                onClicked: setup.save(first.text, second.text)
            }
        }
    }
}
