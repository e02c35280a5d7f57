pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One row of the interview list: a category's head, which folds its
// questions, or a question with its answer (or the hint to answer it).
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

    signal toggleRequested()
    signal answerRequested()

    function activate(): void {
        if (row.heading)
            row.toggleRequested();
        else
            row.answerRequested();
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: row.heading ? head.implicitHeight + 6 : card.implicitHeight

    ItemDelegate {
        id: head
        objectName: "interview.category." + (row.category ?? "")
        visible: row.heading
        anchors.bottom: parent.bottom
        width: parent.width
        focusPolicy: Qt.NoFocus
        padding: 8
        leftPadding: 12
        highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
        Accessible.role: Accessible.Button
        Accessible.name: qsTr(row.category ?? "")
        Accessible.checkable: true
        Accessible.checked: !row.collapsed
        onClicked: row.toggleRequested()
        background: Rectangle {
            radius: FlirtdexApp.theme.cardRadius
            color: head.hovered || head.highlighted ? FlirtdexApp.theme.field : "transparent"
        }
        contentItem: RowLayout {
            spacing: 10
            Label {
                Layout.fillWidth: true
                text: qsTr(row.category ?? "")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            Icon {
                name: row.collapsed ? "expand_more" : "expand_less"
                color: FlirtdexApp.theme.textMuted
            }
        }
    }
    ItemDelegate {
        id: card
        objectName: "interview.question." + row.questionId
        visible: !row.heading
        width: parent.width
        focusPolicy: Qt.NoFocus
        padding: 12
        leftPadding: 16
        highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
        Accessible.name: qsTr(row.question ?? "") + ", " + qsTr(row.secondLine)
        onClicked: row.answerRequested()
        background: Rectangle {
            radius: FlirtdexApp.theme.cardRadius
            color: card.down ? FlirtdexApp.theme.primaryContainer
                             : card.hovered || card.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
            border.width: 1
            border.color: card.highlighted ? FlirtdexApp.theme.fieldFocus : FlirtdexApp.theme.cardBorder
        }
        contentItem: RowLayout {
            spacing: 14
            Icon {
                objectName: "interview.answeredIcon"
                name: row.answered ? "check_circle_outline" : "chat_bubble_outline"
                color: row.hasText ? "#4CAF50" : FlirtdexApp.theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: qsTr(row.question ?? "")
                    wrapMode: Text.Wrap
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.text
                }
                Label {
                    objectName: "interview.secondLine"
                    Layout.fillWidth: true
                    text: qsTr(row.secondLine)
                    wrapMode: Text.Wrap
                    maximumLineCount: row.hasText ? 3 : 1
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.textMuted
                }
            }
            Icon {
                name: "edit_outlined"
                size: 20
                color: FlirtdexApp.theme.textMuted
            }
        }
    }
}
