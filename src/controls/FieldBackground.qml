pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The filled background of every input field: the theme's field colour, the
// field radius, no outline when idle and the fixed focus outline when focused.
// An icon given by name sits at its left, centred or at the top.
Rectangle {
    id: frame

    required property bool focused
    property string icon
    property bool iconAtTop: false

    implicitWidth: 120
    implicitHeight: 48
    radius: FlirtdexApp.theme.fieldRadius
    color: FlirtdexApp.theme.field
    border.width: frame.focused ? 1 : 0
    border.color: FlirtdexApp.theme.focusRing

    Icon {
        objectName: "fieldIcon"
        visible: frame.icon !== ""
        x: 12
        y: frame.iconAtTop ? 14 : (frame.height - height) / 2
        name: frame.icon
        size: 20
        color: FlirtdexApp.theme.textMuted
    }
}
