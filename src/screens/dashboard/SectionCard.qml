pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A heading and, below it, a rounded card around a column. A column, not a
// layout: its width is known while the page is built, so the texts inside
// are laid out once. What it holds takes the column's width.
Column {
    id: section

    required property string heading
    default property alias cardItems: column.data

    spacing: 10

    Text {
        width: section.width
        text: qsTr(section.heading)
        font.pixelSize: 18
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        color: FlirtdexApp.theme.text
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        width: section.width
        height: column.height + 28
        radius: FlirtdexApp.theme.cardRadius
        color: FlirtdexApp.theme.card
        border.width: 1
        border.color: FlirtdexApp.theme.cardBorder

        Column {
            id: column
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10
        }
    }
}
