pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// One ranked person: medal or place, label with the ended and goal marks,
// the podium or movement line, the favourite star and the score. A tap
// (or Enter) opens the person's ranking profile. Plain items and texts
// rather than a styled delegate and layouts: the list builds one per
// visible row.
Item {
    id: row

    required property int index
    required property string personId
    required property string label
    required property int place
    required property string medal
    required property string placeText
    // A sentence [text, value…] (Translated.sentence).
    required property var subtitle
    required property string scoreText
    required property bool favorite
    required property bool contactEnded
    required property bool completed

    // The list has the keyboard focus, not the row: the current row shows it.
    readonly property bool highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus

    signal openRequested()

    objectName: "rankings.row." + row.index
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(placeSlot.height, texts.implicitHeight, scoreText.height) + 28
    Accessible.role: Accessible.ListItem
    Accessible.name: row.placeText + " " + qsTr(row.label) + ", "
                     + Translated.sentence(row.subtitle) + ", "
                     + row.scoreText
    Accessible.onPressAction: row.openRequested()

    Rectangle {
        anchors.fill: parent
        radius: FlirtdexApp.theme.cardRadius
        color: row.place <= 3 ? Qt.alpha(FlirtdexApp.theme.primary, 0.13) : FlirtdexApp.theme.card
        border.width: row.highlighted ? 2 : 1
        border.color: row.highlighted ? FlirtdexApp.theme.primary : FlirtdexApp.theme.cardBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: FlirtdexApp.theme.text
            opacity: area.pressed ? 0.1 : area.containsMouse ? 0.05 : 0
        }
    }
    // The row's content lies inside its mouse area, so the row stays hovered
    // while the pointer is on one of its marks.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.openRequested()

        // The medal as a picture, the place as text; the slot keeps one width.
        Item {
            id: placeSlot
            x: 14
            width: 44
            height: row.medal !== "" ? medalMark.height : placeText.height
            anchors.verticalCenter: parent.verticalCenter
            Emoji {
                id: medalMark
                objectName: "rankings.rowMedal"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: row.medal !== ""
                text: row.medal
                size: 36
            }
            Text {
                id: placeText
                objectName: "rankings.rowPlace"
                width: parent.width
                visible: row.medal === ""
                horizontalAlignment: Text.AlignHCenter
                text: row.placeText
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.textMuted
            }
        }
        Column {
            id: texts
            x: placeSlot.x + placeSlot.width + 14
            width: (star.visible ? star.x : scoreText.x) - 14 - texts.x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                id: nameLine
                width: parent.width
                spacing: 6
                Text {
                    objectName: "rankings.rowLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, nameLine.width - (ended.visible ? ended.width + 6 : 0)
                                                   - (goal.visible ? goal.width + 6 : 0))
                    text: qsTr(row.label)
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.text
                }
                Icon {
                    id: ended
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.contactEnded
                    name: "block_flipped"
                    size: 18
                    color: "#ff5252"
                    HoverHandler { id: endedHover }
                    ToolTip.visible: endedHover.hovered
                    ToolTip.text: qsTr("Kontakt beendet · nicht mehr relevant")
                }
                Icon {
                    id: goal
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.completed
                    name: "workspace_premium_rounded"
                    size: 18
                    color: "#ffc107"
                    HoverHandler { id: goalHover }
                    ToolTip.visible: goalHover.hovered
                    ToolTip.text: qsTr("Mindestens ein Flirtdex-Ziel erreicht")
                }
            }
            Text {
                objectName: "rankings.rowSubtitle"
                width: parent.width
                text: Translated.sentence(row.subtitle)
                font.pixelSize: 13
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
        }
        Emoji {
            id: star
            x: scoreText.x - 10 - star.width
            anchors.verticalCenter: parent.verticalCenter
            visible: row.favorite
            text: row.favorite ? "⭐" : ""
            size: 22
        }
        Text {
            id: scoreText
            objectName: "rankings.rowScore"
            x: row.width - 14 - scoreText.width
            anchors.verticalCenter: parent.verticalCenter
            text: row.scoreText
            font.pixelSize: 20
            font.weight: Font.Bold
            color: FlirtdexApp.theme.primary
        }
    }
}
