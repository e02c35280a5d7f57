pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    implicitHeight: 112
    radius: FlirtdexApp.theme.cardRadius
    color: card.unlocked ? Qt.alpha(card.tint, 0.10) : FlirtdexApp.theme.card
    border.width: card.highlighted ? 2 : 1
    border.color: card.highlighted ? FlirtdexApp.theme.primary
                  : card.unlocked ? Qt.alpha(card.tint, 0.55) : FlirtdexApp.theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(card.title) + ", " + card.progressText + ", " + qsTr(card.description)
                     + (card.unlocked ? "" : ", " + qsTr("gesperrt"))

    RowLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14

        Rectangle {
            implicitWidth: 52
            implicitHeight: 52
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
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            opacity: card.unlocked ? 1 : 0.75
            Label {
                Layout.fillWidth: true
                text: qsTr(card.title)
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            Label {
                objectName: "achievementProgress"
                text: card.progressText
                font.weight: Font.DemiBold
                color: card.tint
            }
            Label {
                Layout.fillWidth: true
                text: qsTr(card.description)
                font.pixelSize: 12
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 6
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
}
