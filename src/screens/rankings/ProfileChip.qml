pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A read-only chip: an optional icon and a label.
Rectangle {
    id: chip

    required property string label
    property string icon

    implicitWidth: row.width + 24
    implicitHeight: 32
    radius: 16
    color: Qt.alpha(FlirtdexApp.theme.primary, 0.16)
    border.width: 1
    border.color: Qt.alpha(FlirtdexApp.theme.primary, 0.40)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(chip.label)

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.icon !== ""
            name: chip.icon
            size: 16
            color: FlirtdexApp.theme.primary
        }
        EmojiText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr(chip.label)
            font.pixelSize: 13
            color: FlirtdexApp.theme.text
        }
    }
}
