pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// The question before a permanent deletion. "Löschen" is a tonal filled
// button that Enter does not press, or, with confirmsOnEnter, the dialog's
// confirm button; Escape and "Abbrechen" keep the entry.
AppDialog {
    id: dialog

    // The question, in pieces that are translated one by one (Translated.line):
    // a fixed text is one piece.
    property list<string> parts
    property string key
    property bool confirmsOnEnter: false

    // The user chose "Löschen" for the entry of this key.
    signal confirmed(string key)

    function ask(key: string): void {
        dialog.key = key;
        dialog.open();
    }
    function confirm(): void {
        dialog.close();
        dialog.confirmed(dialog.key);
    }

    preferredWidth: 460

    Label {
        objectName: "deleteText"
        width: parent ? parent.width : implicitWidth
        text: Translated.line(dialog.parts)
        wrapMode: Text.Wrap
    }

    buttons: [
        TextButton {
            objectName: "deleteCancel"
            label: "Abbrechen"
            onClicked: dialog.close()
        },
        Button {
            id: tonalButton
            objectName: "deleteConfirm"
            visible: !dialog.confirmsOnEnter
            background: ButtonFill { button: tonalButton }
            text: qsTr("Löschen")
            font.capitalization: Font.MixedCase
            Material.background: FlirtdexApp.theme.primaryContainer
            Material.foreground: FlirtdexApp.theme.onPrimaryContainer
            Accessible.name: qsTr("Löschen")
            onClicked: dialog.confirm()
        },
        // Hidden, it is no confirm button: Enter presses it only when shown.
        DialogConfirmButton {
            objectName: "deleteConfirm"
            visible: dialog.confirmsOnEnter
            label: "Löschen"
            onClicked: dialog.confirm()
        }
    ]
}
