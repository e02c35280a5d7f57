pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One event on the timeline: the date badge, the title, the meta line, the
// shortened description and the tags, with the buttons to edit and delete.
// A tap opens the event's page. The model composes every text.
// Plain items and texts rather than a styled delegate, labels and layouts:
// the list builds one card per visible row, and these cost a third less.
Item {
    id: card

    required property string eventId
    required property string title
    required property string dayText
    required property string monthText
    required property string personLabel
    required property bool ended
    required property string typeLabel
    required property string ratingLabel
    required property string shortText
    required property var tags
    property bool highlighted

    signal openRequested()
    signal editRequested()
    signal deleteRequested()

    objectName: "timeline.card." + card.eventId
    implicitHeight: Math.max(badge.height, body.implicitHeight, buttons.height) + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: qsTr(card.title) + ", " + qsTr(card.personLabel) + ", " + qsTr(card.typeLabel)
    Accessible.onPressAction: card.openRequested()

    Rectangle {
        anchors.fill: parent
        radius: FlirtdexApp.theme.cardRadius
        color: area.pressed ? FlirtdexApp.theme.primaryContainer
                            : area.containsMouse || card.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
        border.width: 1
        border.color: card.highlighted ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.cardBorder
    }
    // The card's content lies inside its mouse area, so the card stays
    // hovered while the pointer is on one of its buttons.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: card.openRequested()

        Rectangle {
            id: badge
            objectName: "timeline.badge"
            x: 12
            y: 12
            width: 52
            height: 58
            radius: 14
            color: Qt.rgba(FlirtdexApp.theme.primary.r, FlirtdexApp.theme.primary.g,
                           FlirtdexApp.theme.primary.b, 0.18)

            Column {
                anchors.centerIn: parent
                Text {
                    objectName: "timeline.day"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.dayText
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: FlirtdexApp.theme.text
                }
                Text {
                    objectName: "timeline.month"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr(card.monthText)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.primary
                }
            }
        }
        Column {
            id: body
            x: badge.x + badge.width + 14
            y: 12
            width: buttons.x - 14 - body.x
            spacing: 6

            Text {
                objectName: "timeline.title"
                width: parent.width
                text: qsTr(card.title)
                font.pixelSize: 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            Flow {
                width: parent.width
                spacing: 12
                TimelineMeta {
                    icon: card.ended ? "block_flipped" : "person_outline"
                    text: card.personLabel
                    color: card.ended ? "#FF5252" : FlirtdexApp.theme.primary
                }
                TimelineMeta {
                    icon: "sell_outlined"
                    text: card.typeLabel
                }
                TimelineMeta {
                    visible: card.ratingLabel !== ""
                    icon: "star_rounded"
                    text: card.ratingLabel
                    color: "#FFC107"
                }
            }
            Text {
                objectName: "timeline.description"
                width: parent.width
                visible: card.shortText !== ""
                text: qsTr(card.shortText)
                font.pixelSize: 14
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.text
            }
            Flow {
                width: parent.width
                visible: card.tags.length > 0
                spacing: 6
                Repeater {
                    model: card.tags
                    TimelineTagChip {
                        required property string modelData
                        text: modelData
                    }
                }
            }
        }
        Column {
            id: buttons
            x: card.width - 6 - buttons.width
            y: 12
            RowIconButton {
                objectName: "timeline.edit." + card.eventId
                iconName: "edit_outlined"
                tip: "Ereignis bearbeiten"
                onClicked: card.editRequested()
            }
            RowIconButton {
                objectName: "timeline.delete." + card.eventId
                iconName: "delete_outline"
                tip: "Ereignis löschen"
                onClicked: card.deleteRequested()
            }
        }
    }
}
