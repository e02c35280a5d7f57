pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A read-only chip: an optional icon and a label.
Rectangle {
    id: chip

    required property string label
    property string icon

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: Qt.alpha(FlirtdexApp.theme.primary, 0.16)
    border.width: 1
    border.color: Qt.alpha(FlirtdexApp.theme.primary, 0.40)
    Accessible.role: Accessible.StaticText
    Accessible.name: Translated.pieces(chip.label)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            visible: chip.icon !== ""
            name: chip.icon
            size: 16
            color: FlirtdexApp.theme.primary
        }
        Label {
            text: Translated.pieces(chip.label)
            font.pixelSize: 13
            color: FlirtdexApp.theme.text
        }
    }
}
