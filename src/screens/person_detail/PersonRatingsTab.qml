pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The ratings of the person: one slider per active category. Every step the
// slider reaches is saved at once.
Item {
    id: tab

    required property PersonDetailState detail

    objectName: "personDetail.ratings"

    RatingsTabState {
        id: ratings
        personId: tab.detail.personId
        active: tab.visible
        onMessage: (text) => tab.detail.message(text)
    }

    ListView {
        id: list
        objectName: "personDetail.ratingList"
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        clip: true
        model: ratings.categories
        ScrollBar.vertical: ScrollBar {}

        delegate: DetailCard {
            id: card
            required property string categoryId
            required property string name
            required property real maximum
            required property int steps
            required property real position
            width: ListView.view.width
            spacing: 4

            Label {
                text: qsTr(card.name)
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Slider {
                    id: slider
                    objectName: "rating." + card.name
                    Layout.fillWidth: true
                    from: 0
                    to: card.maximum
                    stepSize: card.maximum / card.steps
                    snapMode: Slider.SnapAlways
                    value: card.position
                    Accessible.name: qsTr(card.name)
                    onMoved: ratings.save(card.categoryId, slider.value)

                    // The value above the handle while it is dragged.
                    Rectangle {
                        parent: slider.handle
                        visible: slider.pressed
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.top
                        anchors.bottomMargin: 6
                        width: 36
                        height: 26
                        radius: 6
                        color: FlirtdexApp.theme.primary
                        Label {
                            anchors.centerIn: parent
                            text: Math.round(slider.value)
                            color: FlirtdexApp.theme.onPrimary
                        }
                    }

                }
                Label {
                    objectName: "ratingValue"
                    Layout.preferredWidth: 36
                    horizontalAlignment: Text.AlignRight
                    text: Math.round(slider.value)
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
