pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The secret of an encrypted backup from another journal: its PIN, or its
// recovery code. A wrong one keeps the dialog open with the reason; closing
// it any other way than by confirming is a cancel.
AppDialog {
    id: dialog
    objectName: "backup.secretDialog"

    required property BackupPageState state
    property bool accepted: false

    signal confirmed(secret: string, recoveryCode: bool)
    signal cancelled()

    function ask(): void {
        secretField.text = "";
        dialog.open();
    }

    icon: "lock_outline"
    title: "Verschlüsseltes Backup"
    preferredWidth: 460
    onAboutToShow: dialog.accepted = false
    onOpened: secretField.field.forceActiveFocus()
    onClosed: {
        // The window keeps no copy of the secret.
        secretField.text = "";
        if (!dialog.accepted)
            dialog.cancelled();
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14

        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Dieses Backup ist verschlüsselt. Gib die PIN ein, mit der es gesperrt war, oder seinen Wiederherstellungscode.")
        }
        ToggleSwitch {
            id: recoverySwitch
            objectName: "backup.secretRecovery"
            text: qsTr("Wiederherstellungscode verwenden")
            Accessible.name: qsTr("Wiederherstellungscode verwenden")
        }
        LabeledField {
            id: secretField
            objectName: "backup.secretField"
            Layout.fillWidth: true
            label: recoverySwitch.checked ? "Wiederherstellungscode" : "PIN"
            echoMode: TextInput.Password
            error: dialog.state.secretError
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "backup.secretCancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "backup.secretConfirm"
                label: "Öffnen"
                onClicked: {
                    const secret = secretField.text;
                    dialog.accepted = true;
                    dialog.close();
                    dialog.confirmed(secret, recoverySwitch.checked);
                }
            }
        }
    }
}
