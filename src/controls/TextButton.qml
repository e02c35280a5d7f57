pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex
import QtQuick.Controls

// A plain text button with the label as written.
Button {
    id: button

    required property string label

    text: qsTr(button.label)
    flat: true
    font.capitalization: Font.MixedCase
    Accessible.name: qsTr(button.label)

    FocusRing {}
}
