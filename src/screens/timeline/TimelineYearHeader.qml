pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The head of a year group: the year, the number of its events and the
// arrow that opens or closes the group.
ItemDelegate {
    id: header

    required property string year
    required property bool collapsed
    required property var countParts

    readonly property string countText: header.countParts.map(part => qsTr(part)).join("")

    objectName: "timeline.year." + header.year
    focusPolicy: Qt.NoFocus
    padding: 10
    leftPadding: 16
    Accessible.role: Accessible.Button
    Accessible.name: header.year + ", " + header.countText
    Accessible.checkable: true
    Accessible.checked: !header.collapsed

    background: Rectangle {
        radius: FlirtdexApp.theme.cardRadius
        color: header.hovered || header.highlighted ? FlirtdexApp.theme.field : "transparent"
        border.width: header.highlighted ? 1 : 0
        border.color: FlirtdexApp.theme.fieldFocus
    }

    contentItem: RowLayout {
        spacing: 14
        Icon {
            name: "calendar_month_outlined"
            color: FlirtdexApp.theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: header.year
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Label {
                objectName: "timeline.yearCount"
                Layout.fillWidth: true
                text: header.countText
                font.pixelSize: 13
                color: FlirtdexApp.theme.textMuted
            }
        }
        Icon {
            objectName: "timeline.yearArrow"
            name: header.collapsed ? "expand_more" : "expand_less"
            color: FlirtdexApp.theme.textMuted
        }
    }
}
