pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// A secondary action: an outlined button with an icon before its label as
// written. Keyboard focus draws the outline in the focus colour; a
// highlighted button (a setting in force) is filled with the container colour.
Button {
    id: button

    required property string label
    required property string iconName

    text: qsTr(button.label)
    flat: true
    font.capitalization: Font.MixedCase
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr(button.label)

    background: Rectangle {
        implicitHeight: 40
        radius: 20
        color: button.down || button.highlighted ? FlirtdexApp.theme.primaryContainer
                                                 : button.hovered ? FlirtdexApp.theme.field : "transparent"
        border.width: 1
        border.color: button.visualFocus ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.outline
    }
    contentItem: RowLayout {
        spacing: 8
        Icon {
            name: button.iconName
            size: 18
            color: button.highlighted ? FlirtdexApp.theme.onPrimaryContainer : FlirtdexApp.theme.primary
        }
        Label {
            text: button.text
            font: button.font
            color: button.highlighted ? FlirtdexApp.theme.onPrimaryContainer : FlirtdexApp.theme.primary
        }
    }
}
