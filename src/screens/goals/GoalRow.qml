pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    implicitHeight: row.heading ? headingLabel.implicitHeight + 20 : card.implicitHeight

    Label {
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
    ItemDelegate {
        id: card
        objectName: "flirtdex.goal." + row.goalId
        visible: !row.heading
        width: parent.width
        focusPolicy: Qt.NoFocus
        padding: 12
        leftPadding: 18
        rightPadding: 6
        highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
        Accessible.name: qsTr(row.title ?? "") + ", " + row.detailLine
        onClicked: row.editRequested()

        background: Rectangle {
            radius: FlirtdexApp.theme.cardRadius
            color: card.down ? FlirtdexApp.theme.primaryContainer
                             : card.hovered || card.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
            border.width: 1
            border.color: card.highlighted ? FlirtdexApp.theme.fieldFocus : FlirtdexApp.theme.cardBorder
        }
        contentItem: RowLayout {
            spacing: 14
            Rectangle {
                objectName: "flirtdex.dot"
                implicitWidth: 12
                implicitHeight: 12
                radius: 6
                color: row.dotColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    objectName: "flirtdex.title"
                    Layout.fillWidth: true
                    text: qsTr(row.title ?? "")
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.text
                }
                Label {
                    objectName: "flirtdex.detail"
                    Layout.fillWidth: true
                    text: row.detailLine
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.textMuted
                }
            }
            Icon {
                name: "edit_outlined"
                size: 20
                color: FlirtdexApp.theme.textMuted
            }
            RowIconButton {
                objectName: "flirtdex.delete." + row.goalId
                iconName: "delete_outline"
                tip: "Ziel löschen"
                onClicked: row.deleteRequested()
            }
        }
    }
}
