pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One event on the timeline: the date badge, the title, the meta line, the
// shortened description and the tags, with the buttons to edit and delete.
// A tap opens the event's page. The model composes every text.
ItemDelegate {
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

    signal openRequested()
    signal editRequested()
    signal deleteRequested()

    objectName: "timeline.card." + card.eventId
    focusPolicy: Qt.NoFocus
    padding: 12
    rightPadding: 6
    Accessible.name: qsTr(card.title) + ", " + qsTr(card.personLabel) + ", " + qsTr(card.typeLabel)
    onClicked: card.openRequested()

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
            objectName: "timeline.badge"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 52
            implicitHeight: 58
            radius: 14
            color: Qt.rgba(FlirtdexApp.theme.primary.r, FlirtdexApp.theme.primary.g,
                           FlirtdexApp.theme.primary.b, 0.18)

            Column {
                anchors.centerIn: parent
                Label {
                    objectName: "timeline.day"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.dayText
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: FlirtdexApp.theme.text
                }
                Label {
                    objectName: "timeline.month"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr(card.monthText)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.primary
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Label {
                objectName: "timeline.title"
                Layout.fillWidth: true
                text: qsTr(card.title)
                font.pixelSize: 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            Flow {
                Layout.fillWidth: true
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
            Label {
                objectName: "timeline.description"
                Layout.fillWidth: true
                visible: card.shortText !== ""
                text: qsTr(card.shortText)
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.text
            }
            Flow {
                Layout.fillWidth: true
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
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 0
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
