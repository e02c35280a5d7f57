pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// One app design of the store: its colour strip, name, price and the one
// action its state offers.
Rectangle {
    id: card

    required property int index
    required property string itemId
    required property string name
    required property string priceText
    required property color cardColor
    required property int action
    required property string actionLabel
    required property bool actionEnabled

    signal acted(string itemId)

    width: 205
    implicitHeight: column.height + 32
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    // A column placed by bindings, not a layout: its texts are laid out
    // once, at the card's width.
    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 8

        Rectangle {
            width: parent.width
            height: 74
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: card.cardColor }
                GradientStop { position: 1; color: Qt.rgba(card.cardColor.r, card.cardColor.g, card.cardColor.b, 0.35) }
            }
            Icon {
                anchors.centerIn: parent
                name: "palette_outlined"
                size: 28
                color: "white"
            }
        }
        Text {
            width: parent.width
            text: qsTr(card.name)
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Text {
            text: card.priceText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: card.cardColor
        }
        StoreActionButton {
            objectName: "store.designButton." + card.index
            enabled: card.actionEnabled
            label: card.actionLabel
            itemName: card.name
            highlighted: card.action === 0
            onClicked: card.acted(card.itemId)
        }
    }
}
