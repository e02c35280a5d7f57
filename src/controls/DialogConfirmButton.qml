pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// A dialog's main button: filled, and pressed by Enter anywhere in its dialog
// except in a multi-line editor. It registers itself with the nearest dialog
// scope; outside a dialog it is a plain button.
Button {
    id: button

    required property string label

    text: qsTr(button.label)
    Material.background: FlirtdexApp.theme.primary
    Material.foreground: FlirtdexApp.theme.onPrimary
    font.capitalization: Font.MixedCase
    Accessible.name: qsTr(button.label)
    background: ButtonFill { button: button }

    Component.onCompleted: {
        for (let item = button.parent; item; item = item.parent) {
            if (item.isEnterScope === true) {
                item.confirmButton = button;
                return;
            }
        }
    }
}
