pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Flirtdex

// An on/off switch in the theme's colours: a track and a round handle that
// slides to the right when on, with an optional text beside it. Drawn from
// plain rectangles: the style's own switch lifts its handle with a shadow
// effect that takes milliseconds per switch to build, and a settings page
// shows several.
T.Switch {
    id: control

    implicitWidth: Math.max(implicitContentWidth, implicitIndicatorWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding
    padding: 8
    spacing: 10
    hoverEnabled: true

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 22
        x: control.text !== "" ? control.leftPadding : (control.width - width) / 2
        y: (control.height - height) / 2
        radius: 11
        color: control.checked ? FlirtdexApp.theme.primary : FlirtdexApp.theme.field
        border.width: control.checked ? 0 : 2
        border.color: FlirtdexApp.theme.outline
        opacity: control.enabled ? 1 : 0.4

        Rectangle {
            x: control.checked ? parent.width - width - 4 : 4
            y: (parent.height - height) / 2
            width: 14
            height: 14
            radius: 7
            color: control.checked ? FlirtdexApp.theme.onPrimary : FlirtdexApp.theme.textMuted
            // Hover and keyboard focus show a halo around the handle.
            Rectangle {
                z: -1
                anchors.centerIn: parent
                width: 32
                height: 32
                radius: 16
                color: FlirtdexApp.theme.primary
                opacity: control.visualFocus ? 0.28 : control.hovered ? 0.14 : 0
                visible: opacity > 0
            }
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Text {
        leftPadding: control.text !== "" ? control.indicator.width + control.spacing : 0
        visible: control.text !== ""
        text: control.text
        font: control.font
        color: FlirtdexApp.theme.text
        verticalAlignment: Text.AlignVCenter
    }
}
