pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// One emblem of the store: the emblem breathing, its name, its price in its
// colour and the one action its state offers.
Rectangle {
    id: card

    required property int index
    required property string itemId
    required property string name
    required property string picture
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

        AnimatedEmblem {
            x: (parent.width - 112) / 2
            width: 112
            height: 112
            size: 112
            source: card.picture
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr(card.name)
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.priceText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: card.cardColor
        }
        StoreActionButton {
            objectName: "store.emblemButton." + card.index
            x: (parent.width - width) / 2
            enabled: card.actionEnabled
            label: card.actionLabel
            itemName: card.name
            highlighted: card.action === 0
            onClicked: card.acted(card.itemId)
        }
    }
}
