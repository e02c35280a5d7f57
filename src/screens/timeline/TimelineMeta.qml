pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A small icon and a short text of an event card's meta line.
RowLayout {
    id: meta

    required property string icon
    required property string text
    // The icon's colour; the theme's primary colour when not set.
    property color color: FlirtdexApp.theme.primary

    spacing: 4

    Icon {
        name: meta.icon
        size: 15
        color: meta.color
    }
    Label {
        text: qsTr(meta.text)
        font.pixelSize: 12
        color: FlirtdexApp.theme.textMuted
        elide: Text.ElideRight
        Layout.maximumWidth: 220
    }
}
