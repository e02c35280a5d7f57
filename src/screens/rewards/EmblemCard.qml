pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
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
    implicitHeight: column.implicitHeight + 32
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        AnimatedEmblem {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 112
            Layout.preferredHeight: 112
            size: 112
            source: card.picture
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr(card.name)
            wrapMode: Text.Wrap
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: card.priceText
            color: card.cardColor
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "store.emblemButton." + card.index
            Layout.alignment: Qt.AlignHCenter
            enabled: card.actionEnabled
            text: qsTr(card.actionLabel)
            font.capitalization: Font.MixedCase
            highlighted: card.action === 0
            Material.accent: FlirtdexApp.theme.primary
            Accessible.name: qsTr(card.actionLabel) + ": " + qsTr(card.name)
            onClicked: card.acted(card.itemId)
        }
    }
}
