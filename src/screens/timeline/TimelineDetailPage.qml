pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The page of one event, opened on top of the window from its card: read
// only, as the event was when it was opened.
OverlayFrame {
    id: page

    required property AppShellState shell
    required property var event

    objectName: "timelineDetail"
    title: "Timeline-Eintrag"

    TimelineDetailState {
        id: detail
        event: page.event
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        // The card with a margin around it; the wrapper's implicit size is
        // what the scroll view scrolls over.
        Item {
            implicitWidth: scroller.availableWidth
            implicitHeight: card.height + 48

            Rectangle {
                id: card
                x: 24
                y: 24
                width: scroller.availableWidth - 48
                height: column.implicitHeight + 48
                radius: FlirtdexApp.theme.cardRadius
                color: FlirtdexApp.theme.card
                border.width: 1
                border.color: FlirtdexApp.theme.cardBorder

                ColumnLayout {
                    id: column
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 14

                    Label {
                        objectName: "timelineDetail.title"
                        Layout.fillWidth: true
                        text: qsTr(detail.title)
                        font.pixelSize: 26
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        color: FlirtdexApp.theme.text
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        TimelineDetailChip {
                            objectName: "timelineDetail.person"
                            icon: detail.ended ? "block_flipped" : "person_outline"
                            iconColor: detail.ended ? "#FF5252" : FlirtdexApp.theme.primary
                            text: detail.personLabel
                        }
                        TimelineDetailChip {
                            objectName: "timelineDetail.date"
                            icon: "calendar_month_outlined"
                            text: detail.dateText
                        }
                        TimelineDetailChip {
                            objectName: "timelineDetail.type"
                            icon: "sell_outlined"
                            text: detail.typeLabel
                        }
                        TimelineDetailChip {
                            objectName: "timelineDetail.rating"
                            visible: detail.ratingLabel !== ""
                            icon: "star_rounded"
                            iconColor: "#FFC107"
                            text: detail.ratingLabel
                        }
                    }
                    Label {
                        Layout.topMargin: 6
                        visible: detail.description !== ""
                        text: qsTr("Beschreibung")
                        font.weight: Font.DemiBold
                        color: FlirtdexApp.theme.text
                    }
                    Label {
                        objectName: "timelineDetail.description"
                        Layout.fillWidth: true
                        visible: detail.description !== ""
                        text: detail.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: FlirtdexApp.theme.text
                    }
                    Label {
                        Layout.topMargin: 6
                        visible: detail.tags.length > 0
                        text: qsTr("Tags")
                        font.weight: Font.DemiBold
                        color: FlirtdexApp.theme.text
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: detail.tags.length > 0
                        spacing: 6
                        Repeater {
                            model: detail.tags
                            TimelineTagChip {
                                required property string modelData
                                text: modelData
                                fontSize: 14
                            }
                        }
                    }
                }
            }
        }
    }
}
