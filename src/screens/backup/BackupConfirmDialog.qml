pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The question before a restore or an import: its text, "Abbrechen" and the
// confirm button (Enter). Closing it any other way than by confirming, with
// Escape or a click outside among them, is a cancel.
AppDialog {
    id: dialog

    // Names the dialog's parts for the tests: "backup.<key>Dialog",
    // "backup.<key>Cancel" and "backup.<key>Confirm".
    required property string key
    required property string confirmLabel
    // The text as the parts of Translated.line: texts and sentences [text, value…].
    property var parts: []
    property string textName: "backup." + dialog.key + "Text"
    property bool accepted: false

    signal confirmed()
    signal cancelled()

    function ask(parts: var): void {
        dialog.parts = parts;
        dialog.open();
    }

    objectName: "backup." + dialog.key + "Dialog"
    preferredWidth: 500
    onAboutToShow: dialog.accepted = false
    onClosed: if (!dialog.accepted) dialog.cancelled()

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18
        Label {
            objectName: dialog.textName
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Translated.line(dialog.parts)
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "backup." + dialog.key + "Cancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "backup." + dialog.key + "Confirm"
                label: dialog.confirmLabel
                onClicked: {
                    dialog.accepted = true;
                    dialog.close();
                    dialog.confirmed();
                }
            }
        }
    }
}
