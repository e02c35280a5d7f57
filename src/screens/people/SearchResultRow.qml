pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One hit of the search: an icon by its kind, its title, kind · where it was
// found, and the text around the words with the words in bold. A hit of a
// person who is not in the trash opens that person; a goal without one opens
// the goal.
ItemDelegate {
    id: row

    required property int index
    required property string title
    required property string iconName
    required property var detailParts
    required property string marked
    required property string personId
    required property string goalId
    required property bool opens

    signal openRequested()

    objectName: "people.result." + row.index
    width: ListView.view ? ListView.view.width : implicitWidth
    hoverEnabled: row.opens
    highlighted: ListView.isCurrentItem && ListView.view.activeFocus
    focusPolicy: Qt.NoFocus
    padding: 12
    leftPadding: 16
    text: qsTr(row.title)
    Accessible.name: qsTr(row.title) + ", " + row.detailParts.map(part => qsTr(part)).join("") + ", " + row.marked.replace(/<\/?b>/g, "")

    background: Rectangle {
        radius: FlirtdexApp.theme.cardRadius
        color: row.hovered || row.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
        border.width: 1
        border.color: row.highlighted ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.cardBorder
    }

    contentItem: RowLayout {
        spacing: 14

        Icon {
            name: row.iconName
            size: 24
            color: FlirtdexApp.theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "people.resultTitle"
                Layout.fillWidth: true
                text: row.text
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Label {
                Layout.fillWidth: true
                text: row.detailParts.map(part => qsTr(part)).join("")
                elide: Text.ElideRight
                maximumLineCount: 1
                color: FlirtdexApp.theme.textMuted
            }
            Label {
                objectName: "people.resultExcerpt"
                Layout.fillWidth: true
                visible: row.marked.length > 0
                text: row.marked
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
        }
    }

    onClicked: if (row.opens) row.openRequested()
    FocusRing {}
}
