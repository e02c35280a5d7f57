pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Flirtdex

// The ring around a control that has the keyboard focus, drawn over it: the
// style's own mark of a focused flat button is a faint tint that the eye
// misses. Declared inside the control it rings.
Rectangle {
    id: ring

    // The control whose focus is shown; its parent by default.
    property T.Control control: ring.parent as T.Control

    anchors.fill: parent
    visible: ring.control?.visualFocus ?? false
    radius: Math.min(width, height) >= 40 ? 10 : Math.min(width, height) / 2
    color: "transparent"
    border.width: 2
    border.color: FlirtdexApp.theme.focusRing
}
