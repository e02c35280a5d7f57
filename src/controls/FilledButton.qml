pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// A filled button with an icon before its label that Enter does not press:
// the main answer of a dialog that must not be given by accident.
Button {
    id: button

    required property string label
    required property string iconName

    text: qsTr(button.label)
    Material.background: FlirtdexApp.theme.primary
    font.capitalization: Font.MixedCase
    Accessible.name: qsTr(button.label)
    background: ButtonFill { button: button }

    contentItem: RowLayout {
        spacing: 8
        Icon {
            name: button.iconName
            size: 18
            color: FlirtdexApp.theme.onPrimary
        }
        Label {
            text: button.text
            font: button.font
            color: FlirtdexApp.theme.onPrimary
        }
    }
}
