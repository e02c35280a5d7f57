pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// A plain text button with an icon of the icon font before its label as
// written. (The style's own icon of a button takes a picture or a theme
// icon, not a glyph of the icon font.)
TextButton {
    id: button

    required property string iconName
    // The style's colour of a flat button's label.
    readonly property color labelColor: !button.enabled ? button.Material.hintTextColor : button.Material.foreground

    contentItem: Row {
        spacing: 8
        Icon {
            objectName: "buttonIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 18
            color: button.labelColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.labelColor
        }
    }
}
