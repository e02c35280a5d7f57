pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The head of a year group: the year, the number of its events and the
// arrow that opens or closes the group. Plain items, as the event cards.
Item {
    id: header

    required property string year
    required property bool collapsed
    required property var countParts
    property bool highlighted

    readonly property string countText: header.countParts.map(part => qsTr(part)).join("")

    signal clicked()

    objectName: "timeline.year." + header.year
    implicitHeight: texts.implicitHeight + 20
    Accessible.role: Accessible.Button
    Accessible.name: header.year + ", " + header.countText
    Accessible.checkable: true
    Accessible.checked: !header.collapsed
    Accessible.onPressAction: header.clicked()

    Rectangle {
        anchors.fill: parent
        radius: FlirtdexApp.theme.cardRadius
        color: area.containsMouse || header.highlighted ? FlirtdexApp.theme.field : "transparent"
        border.width: header.highlighted ? 1 : 0
        border.color: FlirtdexApp.theme.focusRing
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: header.clicked()
    }
    Icon {
        id: calendar
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "calendar_month_outlined"
        color: FlirtdexApp.theme.primary
    }
    Column {
        id: texts
        x: calendar.x + calendar.size + 14
        anchors.verticalCenter: parent.verticalCenter
        width: arrow.x - 14 - texts.x
        Text {
            width: parent.width
            text: header.year
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Text {
            objectName: "timeline.yearCount"
            width: parent.width
            text: header.countText
            font.pixelSize: 13
            color: FlirtdexApp.theme.textMuted
        }
    }
    Icon {
        id: arrow
        objectName: "timeline.yearArrow"
        x: header.width - 10 - arrow.width
        anchors.verticalCenter: parent.verticalCenter
        name: header.collapsed ? "expand_more" : "expand_less"
        color: FlirtdexApp.theme.textMuted
    }
}
