pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One achievement level: the family icon (a lock while locked) in a circle
// of the family colour, the title, value / target, the description and a bar
// filled toward the target. A locked card is dimmed.
Rectangle {
    id: card

    required property int index
    required property string title
    required property string description
    required property string icon
    required property color tint
    required property bool unlocked
    required property real progress
    required property string progressText
    // The board has the keyboard focus, not the card: the current card shows it.
    property bool highlighted: false

    objectName: "achievements.card." + card.index
    implicitHeight: 128
    radius: FlirtdexApp.theme.cardRadius
    color: card.unlocked ? Qt.alpha(card.tint, 0.10) : FlirtdexApp.theme.card
    border.width: card.highlighted ? 2 : 1
    border.color: card.highlighted ? FlirtdexApp.theme.primary
                  : card.unlocked ? Qt.alpha(card.tint, 0.55) : FlirtdexApp.theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(card.title) + ", " + card.progressText + ", " + qsTr(card.description)
                     + (card.unlocked ? "" : ", " + qsTr("gesperrt"))

    // Plain items and texts rather than layouts and labels: the board
    // builds a card per visible cell.
    Rectangle {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 52
        radius: 26
        color: Qt.alpha(card.tint, 0.20)
        opacity: card.unlocked ? 1 : 0.7
        Icon {
            objectName: "achievementIcon"
            anchors.centerIn: parent
            name: card.unlocked ? card.icon : "lock_outline"
            size: 26
            color: card.tint
        }
    }
    Column {
        x: badge.x + badge.width + 14
        width: card.width - 14 - x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        opacity: card.unlocked ? 1 : 0.75
        // Title and description wrap onto a second line: the Italian names
        // of the higher levels are long.
        Text {
            objectName: "achievementTitle"
            width: parent.width
            text: qsTr(card.title)
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Text {
            objectName: "achievementProgress"
            text: card.progressText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.readable(card.tint)
        }
        Text {
            objectName: "achievementDescription"
            width: parent.width
            text: qsTr(card.description)
            font.pixelSize: 12
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
        Rectangle {
            width: parent.width
            height: 6
            radius: 3
            color: Qt.alpha(card.tint, 0.16)
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, card.progress))
                height: parent.height
                radius: 3
                color: card.tint
            }
        }
    }
}
