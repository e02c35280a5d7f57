pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One ranked person: medal or place, label with the ended and goal marks,
// the podium or movement line, the favourite star and the score. A tap
// (or Enter) opens the person's ranking profile.
ItemDelegate {
    id: row

    required property int index
    required property string personId
    required property string label
    required property int place
    required property string medal
    required property string placeText
    required property string subtitle
    required property string scoreText
    required property bool favorite
    required property bool contactEnded
    required property bool completed

    signal openRequested()

    objectName: "rankings.row." + row.index
    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 14
    // The list has the keyboard focus, not the row: the current row shows it.
    highlighted: ListView.isCurrentItem && ListView.view.activeFocus
    focusPolicy: Qt.NoFocus
    onClicked: row.openRequested()
    Accessible.name: row.placeText + " " + qsTr(row.label) + ", "
                     + Translated.pieces(row.subtitle) + ", "
                     + row.scoreText

    background: Rectangle {
        radius: FlirtdexApp.theme.cardRadius
        color: row.place <= 3 ? Qt.alpha(FlirtdexApp.theme.primary, 0.13) : FlirtdexApp.theme.card
        border.width: row.highlighted ? 2 : 1
        border.color: row.highlighted ? FlirtdexApp.theme.primary : FlirtdexApp.theme.cardBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: FlirtdexApp.theme.text
            opacity: row.hovered ? 0.05 : 0
        }
    }

    // qmllint disable deferred-property-id
    contentItem: RowLayout {
        spacing: 14

        Label {
            objectName: "rankings.rowPlace"
            Layout.preferredWidth: 44
            horizontalAlignment: Text.AlignHCenter
            text: row.medal !== "" ? row.medal : row.placeText
            font.pixelSize: row.medal !== "" ? 28 : 18
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.textMuted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    objectName: "rankings.rowLabel"
                    Layout.fillWidth: implicitWidth > width
                    Layout.maximumWidth: implicitWidth
                    text: qsTr(row.label)
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.text
                }
                Icon {
                    visible: row.contactEnded
                    name: "block_flipped"
                    size: 18
                    color: "#ff5252"
                    HoverHandler { id: endedHover }
                    ToolTip.visible: endedHover.hovered
                    ToolTip.text: qsTr("Kontakt beendet · nicht mehr relevant")
                }
                Icon {
                    visible: row.completed
                    name: "workspace_premium_rounded"
                    size: 18
                    color: "#ffc107"
                    HoverHandler { id: goalHover }
                    ToolTip.visible: goalHover.hovered
                    ToolTip.text: qsTr("Mindestens ein Flirtdex-Ziel erreicht")
                }
                Item { Layout.fillWidth: true }
            }
            Label {
                objectName: "rankings.rowSubtitle"
                Layout.fillWidth: true
                text: Translated.pieces(row.subtitle)
                font.pixelSize: 13
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
        }
        Label {
            visible: row.favorite
            text: "⭐"
            font.pixelSize: 18
        }
        Label {
            objectName: "rankings.rowScore"
            text: row.scoreText
            font.pixelSize: 20
            font.weight: Font.Bold
            color: FlirtdexApp.theme.primary
        }
    }
}
