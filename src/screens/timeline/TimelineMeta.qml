pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A small icon and a short text of an event card's meta line.
Row {
    id: meta

    required property string icon
    required property string text
    // The icon's colour; the theme's primary colour when not set.
    property color color: FlirtdexApp.theme.primary

    spacing: 4

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: meta.icon
        size: 15
        color: meta.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, 220)
        text: qsTr(meta.text)
        font.pixelSize: 12
        color: FlirtdexApp.theme.textMuted
        elide: Text.ElideRight
    }
}
