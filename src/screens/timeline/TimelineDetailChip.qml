pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A chip of the event page: an icon of size 17 and a text.
Rectangle {
    id: chip

    required property string icon
    required property string text
    property color iconColor: FlirtdexApp.theme.primary

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 34
    radius: 8
    color: FlirtdexApp.theme.field
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(chip.text)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            name: chip.icon
            size: 17
            color: chip.iconColor
        }
        Label {
            text: qsTr(chip.text)
            color: FlirtdexApp.theme.text
        }
    }
}
