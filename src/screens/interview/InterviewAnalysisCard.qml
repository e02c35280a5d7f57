pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The card of the categories that work best: one line per category with an
// icon, its name and the average at the end.
Rectangle {
    id: card

    required property var rows

    implicitHeight: column.height + 16
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    Column {
        id: column
        x: 16
        y: 8
        width: card.width - 32

        Repeater {
            model: card.rows
            Item {
                id: line
                required property var modelData
                width: column.width
                height: Math.max(lineIcon.height, lineName.height) + 16
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr(line.modelData.name) + ", " + line.modelData.trailing

                Icon {
                    id: lineIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: "auto_awesome_outlined"
                    color: FlirtdexApp.theme.primary
                }
                Text {
                    id: lineName
                    x: lineIcon.size + 14
                    width: trailing.x - 14 - lineName.x
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(line.modelData.name)
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.text
                }
                Text {
                    id: trailing
                    x: line.width - trailing.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.trailing
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.text
                }
            }
        }
    }
}
