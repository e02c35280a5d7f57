pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One person of the match ranking: the place in a round badge, the name and
// the count of starred answers, the average at the end. The rows together
// form the ranking's card, between the caps the list's header and footer
// draw; plain items, as the list builds one per visible row.
Item {
    id: row

    required property int place
    required property string title
    required property var subtitleParts
    required property string trailing
    // The card's left edge and width in the row.
    required property real cardX
    required property real cardWidth

    height: 52
    Accessible.role: Accessible.StaticText
    Accessible.name: row.place + ". " + qsTr(row.title) + ", " + Translated.line(row.subtitleParts)
                     + ", " + row.trailing

    Rectangle {
        x: row.cardX
        width: row.cardWidth
        height: row.height
        color: FlirtdexApp.theme.card
        Rectangle { width: 1; height: parent.height; color: FlirtdexApp.theme.cardBorder }
        Rectangle { x: parent.width - 1; width: 1; height: parent.height; color: FlirtdexApp.theme.cardBorder }
    }
    Rectangle {
        id: badge
        x: row.cardX + 16
        anchors.verticalCenter: parent.verticalCenter
        // Round for short places, a pill for places of four digits.
        width: Math.max(36, placeText.implicitWidth + 16)
        height: 36
        radius: 18
        color: FlirtdexApp.theme.primaryContainer
        Text {
            id: placeText
            anchors.centerIn: parent
            text: row.place
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.onPrimaryContainer
        }
    }
    Column {
        id: texts
        x: badge.x + badge.width + 14
        width: trailingText.x - 14 - texts.x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: texts.width
            text: qsTr(row.title)
            font.pixelSize: 14
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Text {
            width: texts.width
            text: Translated.line(row.subtitleParts)
            font.pixelSize: 13
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
    }
    Text {
        id: trailingText
        x: row.cardX + row.cardWidth - 16 - trailingText.width
        anchors.verticalCenter: parent.verticalCenter
        text: row.trailing
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
}
