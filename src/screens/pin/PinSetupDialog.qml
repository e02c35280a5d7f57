pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Sets up a PIN (or replaces the one in place without asking for it).
PinDialog {
    id: dialog
    objectName: "pinSetupDialog"

    title: "PIN-Sperre einrichten"
    preferredWidth: 440
    formShown: setup.recoveryCode === ""
    confirmLabel: "PIN speichern"
    confirmName: "pinSaveButton"
    confirmEnabled: !setup.busy
    onConfirmed: setup.save(first.text, second.text)

    // Once a PIN is typed, a click outside leaves the dialog open; while the
    // recovery code shows, only "Fertig" closes it.
    edited: formState.edited
    barrierDismissible: setup.recoveryCode === "" && !setup.busy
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
        onMessage: (text) => dialog.message(text)
        // A world the lock encrypted shows its recovery code first.
        onConfigured: {
            if (setup.recoveryCode === "")
                dialog.close();
        }
    }

    form: [
        Label {
            Layout.fillWidth: true
            text: qsTr("Die PIN verschlüsselt das ganze Journal und wird niemals gespeichert.")
            wrapMode: Text.Wrap
        },
        Label {
            objectName: "pinStrengthNote"
            Layout.fillWidth: true
            text: qsTr("Eine PIN aus 4 Ziffern hat nur 10.000 Möglichkeiten: Wer die Dateien kopiert, hat sie auf einem gewöhnlichen Rechner in wenigen Stunden alle durchprobiert. Besser ist eine Passphrase aus mehreren Wörtern.")
            wrapMode: Text.Wrap
        },
        Label {
            Layout.fillWidth: true
            text: qsTr("Ohne PIN und ohne Wiederherstellungscode sind die Daten verloren.")
            wrapMode: Text.Wrap
            font.bold: true
        },
        LabeledField {
            id: first
            objectName: "pinFirst"
            Layout.fillWidth: true
            label: "PIN (mindestens 4 Zeichen)"
            echoMode: TextInput.Password
            error: setup.error
        },
        LabeledField {
            id: second
            objectName: "pinSecond"
            Layout.fillWidth: true
            label: "PIN wiederholen"
            echoMode: TextInput.Password
        }
    ]

    // Shown once, after the lock encrypted the world.
    after: RecoveryCodeView {
        Layout.fillWidth: true
        code: setup.recoveryCode
        onNoted: {
            setup.confirmRecoveryCodeNoted();
            dialog.close();
        }
    }
}
