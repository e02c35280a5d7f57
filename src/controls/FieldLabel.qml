pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The label above a filled field; it takes the focus colour with its field.
Label {
    id: label

    required property bool focused

    font.pixelSize: 13
    color: label.focused ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.textMuted
}
