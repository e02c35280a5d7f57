pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A titled card of the settings page: icon, title and subtitle, a divider,
// then its rows. Anchors and a column rather than layouts, so the rows'
// widths are known while the page is built.
Rectangle {
    id: section

    required property string icon
    required property string title
    required property string subtitle
    default property alias rows: rowColumn.data

    width: parent ? parent.width : 0
    implicitHeight: rowColumn.y + rowColumn.height + 4
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr(section.title)

    Icon {
        id: sectionIcon
        x: 18
        anchors.verticalCenter: heading.verticalCenter
        name: section.icon
        size: 26
        color: FlirtdexApp.theme.primary
    }
    Column {
        id: heading
        x: sectionIcon.x + sectionIcon.size + 14
        y: 4 + 18
        width: section.width - 18 - heading.x
        spacing: 2
        Text {
            objectName: section.objectName + ".title"
            width: parent.width
            text: qsTr(section.title)
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Text {
            width: parent.width
            text: qsTr(section.subtitle)
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: FlirtdexApp.theme.textMuted
        }
    }
    Rectangle {
        id: divider
        y: heading.y + heading.height + 18
        width: section.width
        height: 1
        color: FlirtdexApp.theme.cardBorder
    }
    Column {
        id: rowColumn
        y: divider.y + divider.height
        width: section.width
    }
}
