pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// A dialog with a large emoji or icon, a title and a text made of pieces (each
// translated alone) and one button that closes it, its confirm button (Enter).
AppDialog {
    id: dialog

    property var titleParts: []
    property var parts: []
    property string buttonLabel: "OK"

    function show(emoji: string, titleParts: var, parts: var, buttonLabel: string) {
        dialog.emoji = emoji;
        dialog.titleParts = titleParts;
        dialog.parts = parts;
        dialog.buttonLabel = buttonLabel;
        dialog.open();
    }

    title: Translated.line(dialog.titleParts)
    preferredWidth: 460

    Label {
        objectName: "messageText"
        width: parent ? parent.width : implicitWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: Translated.line(dialog.parts)
    }

    buttons: DialogConfirmButton {
        objectName: "messageButton"
        label: dialog.buttonLabel
        onClicked: dialog.close()
    }
}
