pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Switches the PIN lock off after the current PIN. Call start(), not open():
// without a lock it only reports that none is set.
AppDialog {
    id: dialog
    objectName: "pinDisableDialog"

    signal message(string text)

    function start(): void {
        switchOff.begin();
    }

    title: "PIN-Sperre deaktivieren"
    preferredWidth: 420

    onOpened: {
        current.text = "";
        current.forceActiveFocus();
    }

    PinDisableState {
        id: switchOff
        onOpenRequested: dialog.open()
        onMessage: (text) => dialog.message(text)
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14

        LabeledField {
            id: current
            objectName: "pinCurrent"
            Layout.fillWidth: true
            label: "Aktuelle PIN"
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
                label: "Deaktivieren"
                onClicked: {
                    dialog.close();
                    switchOff.disable(current.text);
                }
            }
        }
    }
}
