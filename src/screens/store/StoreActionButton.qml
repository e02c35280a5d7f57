pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// A store card's one action (buy, equip, activate): filled in the accent when
// it is the card's offer to buy, with the theme's text on the fill (the
// style's white is faint on the accent).
Button {
    id: button

    required property string label
    // The card's item name, for the accessible name.
    required property string itemName

    text: qsTr(button.label)
    font.capitalization: Font.MixedCase
    Material.accent: FlirtdexApp.theme.primary
    Accessible.name: qsTr(button.label) + ": " + qsTr(button.itemName)
    background: ButtonFill { button: button }
    contentItem: Text {
        text: button.text
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: !button.enabled ? button.Material.hintTextColor
             : button.highlighted ? FlirtdexApp.theme.onPrimary : button.Material.foreground
    }
}
