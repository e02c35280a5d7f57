pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The PIN prompt at start: opaque, closed by nothing but the right PIN.
AppDialog {
    id: dialog
    objectName: "pinPrompt"

    signal unlocked()

    barrierDismissible: false
    icon: "lock_outline"
    title: "Flirtdex entsperren"
    preferredWidth: 420
    Overlay.modal: Rectangle { color: FlirtdexApp.theme.window }
    // Opaque from its first frame: a fade would show the window beneath. Gone
    // at once as well: a lock asked for while it still faded out would find it
    // open and leave the window covered without a prompt.
    enter: Transition {}
    exit: Transition {}

    onOpened: {
        prompt.refreshWait();
        pinField.forceActiveFocus();
    }

    PinPromptState {
        id: prompt
        onUnlocked: {
            // The key is derived and compared: the window keeps no copy of the PIN.
            pinField.text = "";
            dialog.close();
            dialog.unlocked();
        }
    }

    // The dialog takes its size from its first child: both views sit in one.
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            visible: prompt.recoveryCode === ""

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Gib deine lokale PIN ein.")
                wrapMode: Text.Wrap
            }
            LabeledField {
                id: pinField
                objectName: "pinField"
                Layout.fillWidth: true
                label: "PIN"
                echoMode: TextInput.Password
                error: prompt.error
            }
            Label {
                objectName: "pinWait"
                Layout.fillWidth: true
                visible: prompt.waiting
                text: qsTr("Zu viele Fehlversuche. Nächster Versuch in %1.").arg(prompt.countdown)
                color: FlirtdexApp.theme.error
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                Layout.fillWidth: true
                BusyIndicator {
                    implicitWidth: 32
                    implicitHeight: 32
                    running: prompt.busy
                    visible: prompt.busy
                }
                Item { Layout.fillWidth: true }
                DialogConfirmButton {
                    objectName: "unlockButton"
                    label: "Entsperren"
                    enabled: !prompt.busy && !prompt.waiting
                    onClicked: prompt.unlock(pinField.text)
                }
            }
        }

        // The lock of an older version was just turned into the encryption.
        RecoveryCodeView {
            Layout.fillWidth: true
            visible: prompt.recoveryCode !== ""
            code: prompt.recoveryCode
            onNoted: prompt.confirmRecoveryCodeNoted()
        }
    }
}
