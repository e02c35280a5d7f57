pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One row of the interview list: a category's head, which folds its
// questions, or a question with its answer (or the hint to answer it).
// Both kinds share one set of plain items, which the kind arranges: a list
// builds one row per visible line, and a styled delegate for each kind
// (one of them hidden) cost more than twice as much.
Item {
    id: row

    required property int index
    required property bool heading
    required property var category
    required property bool collapsed
    required property string questionId
    required property var question
    required property bool answered
    required property bool hasText
    required property string secondLine

    // The list has the keyboard focus, not the row: the current row shows it.
    readonly property bool highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus

    signal toggleRequested()
    signal answerRequested()

    function activate(): void {
        if (row.heading)
            row.toggleRequested();
        else
            row.answerRequested();
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: row.heading ? texts.implicitHeight + 16 + 6 : Math.max(texts.implicitHeight, 24) + 24

    Rectangle {
        id: background
        anchors.fill: parent
        // A category's head keeps a little room above it.
        anchors.topMargin: row.heading ? 6 : 0
        radius: FlirtdexApp.theme.cardRadius
        color: area.pressed && !row.heading ? FlirtdexApp.theme.primaryContainer
             : area.containsMouse || row.highlighted ? FlirtdexApp.theme.field
             : row.heading ? "transparent" : FlirtdexApp.theme.card
        border.width: row.heading ? 0 : 1
        border.color: row.highlighted ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.cardBorder
    }
    MouseArea {
        id: area
        objectName: row.heading ? "interview.category." + (row.category ?? "") : "interview.question." + row.questionId
        anchors.fill: background
        hoverEnabled: true
        onClicked: row.activate()
        Accessible.role: row.heading ? Accessible.Button : Accessible.ListItem
        Accessible.name: row.heading ? qsTr(row.category ?? "") : qsTr(row.question ?? "") + ", " + qsTr(row.secondLine)
        Accessible.checkable: row.heading
        Accessible.checked: row.heading && !row.collapsed
        Accessible.onPressAction: row.activate()

        Icon {
            id: answeredIcon
            objectName: "interview.answeredIcon"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.heading
            name: row.answered ? "check_circle_outline" : "chat_bubble_outline"
            color: row.hasText ? "#4CAF50" : FlirtdexApp.theme.primary
        }
        Column {
            id: texts
            x: row.heading ? 12 : answeredIcon.x + answeredIcon.size + 14
            width: row.width - (row.heading ? 8 : 12) - endIcon.size - 14 - texts.x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                width: parent.width
                text: row.heading ? qsTr(row.category ?? "") : qsTr(row.question ?? "")
                wrapMode: row.heading ? Text.NoWrap : Text.Wrap
                elide: row.heading ? Text.ElideRight : Text.ElideNone
                font.pixelSize: row.heading ? 18 : 14
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Text {
                objectName: "interview.secondLine"
                width: parent.width
                visible: !row.heading
                text: qsTr(row.secondLine)
                wrapMode: Text.Wrap
                maximumLineCount: row.hasText ? 3 : 1
                elide: Text.ElideRight
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
        }
        Icon {
            id: endIcon
            x: row.width - (row.heading ? 8 : 12) - endIcon.width
            anchors.verticalCenter: parent.verticalCenter
            name: row.heading ? (row.collapsed ? "expand_more" : "expand_less") : "edit_outlined"
            size: row.heading ? 24 : 20
            color: FlirtdexApp.theme.textMuted
        }
    }
}
