pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import Flirtdex

// The background of a filled button: the style's colours and shape without
// its elevation. The style draws a button's shadow through an offscreen
// layer and four shader effects, which the render thread builds for every
// button the first time it shows (a dialog's answer, a store card's) and
// draws in a pass of its own after that. Hover and press tint the fill;
// keyboard focus rings it.
Rectangle {
    id: fill

    required property T.Button button

    implicitWidth: 64
    implicitHeight: fill.button.Material.buttonHeight
    radius: 2
    color: !fill.button.enabled ? fill.button.Material.buttonDisabledColor
         : fill.button.highlighted ? fill.button.Material.highlightedButtonColor
         : fill.button.Material.buttonColor
    border.width: fill.button.visualFocus ? 2 : 0
    border.color: FlirtdexApp.theme.focusRing

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: fill.button.Material.foreground
        opacity: !fill.button.enabled ? 0 : fill.button.down ? 0.16 : fill.button.hovered ? 0.08 : 0
    }
}
