pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// One item of the store, its name, its price in its colour and the one action
// its state offers. An emblem shows itself breathing, centred; an app design
// shows its colour strip.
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
    // An emblem; else an app design.
    property bool emblem: false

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
            visible: card.emblem
            x: (parent.width - 112) / 2
            width: 112
            height: 112
            size: 112
            source: card.emblem ? card.picture : ""
        }
        Rectangle {
            visible: !card.emblem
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
            horizontalAlignment: card.emblem ? Text.AlignHCenter : Text.AlignLeft
            text: qsTr(card.name)
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Text {
            width: parent.width
            horizontalAlignment: card.emblem ? Text.AlignHCenter : Text.AlignLeft
            text: card.priceText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: card.cardColor
        }
        StoreActionButton {
            objectName: (card.emblem ? "store.emblemButton." : "store.designButton.") + card.index
            x: card.emblem ? (parent.width - width) / 2 : 0
            enabled: card.actionEnabled
            label: card.actionLabel
            itemName: card.name
            highlighted: card.action === 0
            onClicked: card.acted(card.itemId)
        }
    }
}
