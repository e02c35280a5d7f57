pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A dialog with a large emoji or icon, a title, a text made of pieces (each
// translated alone) and one button that closes it.
AppDialog {
    id: dialog

    property var parts: []
    property string buttonLabel: "OK"

    function show(emoji: string, title: string, parts: var, buttonLabel: string) {
        dialog.emoji = emoji;
        dialog.title = title;
        dialog.parts = parts;
        dialog.buttonLabel = buttonLabel;
        dialog.open();
    }

    width: Math.min(460, parent ? parent.width - 32 : 460)

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18

        Label {
            objectName: "messageText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Translated.line(dialog.parts)
        }
        Button {
            objectName: "messageButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr(dialog.buttonLabel)
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: qsTr(dialog.buttonLabel)
            onClicked: dialog.close()
        }
    }
}
