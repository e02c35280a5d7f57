pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A chip of the filter card: selectable, or a button with an icon.
Button {
    id: chip

    required property string label
    property string iconName

    height: 40
    font.capitalization: Font.MixedCase
    text: qsTr(chip.label)
    Accessible.name: qsTr(chip.label)
    Accessible.checkable: chip.checkable
    Accessible.checked: chip.checked

    contentItem: RowLayout {
        spacing: 6
        Icon {
            visible: chip.checked || chip.iconName !== ""
            name: chip.checked ? "check" : chip.iconName
            size: 18
            color: chip.checked ? FlirtdexApp.theme.onPrimaryContainer : FlirtdexApp.theme.primary
        }
        Label {
            text: chip.text
            color: chip.checked ? FlirtdexApp.theme.onPrimaryContainer : FlirtdexApp.theme.text
        }
    }
    background: Rectangle {
        implicitHeight: 36
        radius: 8
        color: chip.checked ? FlirtdexApp.theme.primaryContainer
                            : chip.hovered ? FlirtdexApp.theme.field : "transparent"
        border.width: chip.checked ? 0 : (chip.visualFocus ? 2 : 1)
        border.color: chip.visualFocus ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.outline
    }
}
