pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One row of the goals list: the heading of the reached goals, or a goal's
// card with its priority dot, title, status line and delete button.
Item {
    id: row

    required property int index
    required property bool heading
    required property string goalId
    required property var title
    required property color dotColor
    required property var detailParts

    readonly property string detailLine: row.detailParts.map(part => qsTr(part)).join("")
    // The list has the keyboard focus, not the row: the current row shows it.
    readonly property bool highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus

    signal editRequested()
    signal deleteRequested()

    function activate(): void {
        if (!row.heading)
            row.editRequested();
    }
    function askDelete(): void {
        if (!row.heading)
            row.deleteRequested();
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: row.heading ? headingLabel.implicitHeight + 20 : Math.max(texts.implicitHeight, 40) + 24

    Text {
        id: headingLabel
        objectName: "flirtdex.reachedHeading"
        visible: row.heading
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        leftPadding: 4
        text: qsTr(row.title ?? "")
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
        Accessible.role: Accessible.Heading
        Accessible.name: qsTr(row.title ?? "")
    }
    // A goal's card: plain items and texts rather than a styled delegate and
    // layouts, as the list builds one per visible row.
    Rectangle {
        id: cardBackground
        anchors.fill: parent
        visible: !row.heading
        radius: FlirtdexApp.theme.cardRadius
        color: card.pressed ? FlirtdexApp.theme.primaryContainer
                            : card.containsMouse || row.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
        border.width: 1
        border.color: row.highlighted ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.cardBorder
    }
    MouseArea {
        id: card
        objectName: "flirtdex.goal." + row.goalId
        anchors.fill: parent
        visible: !row.heading
        hoverEnabled: true
        Accessible.role: Accessible.ListItem
        Accessible.name: qsTr(row.title ?? "") + ", " + row.detailLine
        Accessible.onPressAction: row.editRequested()
        onClicked: row.editRequested()

        Rectangle {
            id: dot
            objectName: "flirtdex.dot"
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: row.dotColor
        }
        Column {
            id: texts
            x: dot.x + dot.width + 14
            width: editIcon.x - 14 - texts.x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "flirtdex.title"
                width: parent.width
                text: qsTr(row.title ?? "")
                font.pixelSize: 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            Text {
                objectName: "flirtdex.detail"
                width: parent.width
                text: row.detailLine
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
        }
        Icon {
            id: editIcon
            x: deleteButton.x - 14 - editIcon.width
            anchors.verticalCenter: parent.verticalCenter
            name: "edit_outlined"
            size: 20
            color: FlirtdexApp.theme.textMuted
        }
        RowIconButton {
            id: deleteButton
            objectName: "flirtdex.delete." + row.goalId
            x: row.width - 6 - deleteButton.width
            anchors.verticalCenter: parent.verticalCenter
            iconName: "delete_outline"
            tip: "Ziel löschen"
            onClicked: row.deleteRequested()
        }
    }
}
