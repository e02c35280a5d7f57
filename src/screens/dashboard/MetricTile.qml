pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A metric tile: an icon, a large value and a caption on the theme's tile
// gradient, which keeps them readable with every design.
Rectangle {
    id: tile

    required property string icon
    required property string value
    required property string caption
    // The people list's filter for the persons this figure counts; empty
    // when the figure counts something else.
    required property string people

    signal opened(string people)

    objectName: tile.people === "" ? "" : "figure." + tile.people

    implicitWidth: 210
    implicitHeight: 118
    radius: FlirtdexApp.theme.cardRadius
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: FlirtdexApp.theme.tile }
        GradientStop { position: 1; color: FlirtdexApp.theme.tileEnd }
    }
    Accessible.role: tile.people === "" ? Accessible.StaticText : Accessible.Button
    Accessible.onPressAction: if (tile.people !== "") tile.opened(tile.people)
    Accessible.name: qsTr(tile.caption) + ": " + tile.value

    // Plain items and texts rather than a layout and labels.
    Icon {
        x: 16
        y: 16
        name: tile.icon
        size: 24
        color: FlirtdexApp.theme.primary
    }
    Text {
        objectName: "metricValue"
        x: 16
        width: tile.width - 32
        anchors.bottom: captionText.top
        anchors.bottomMargin: 2
        text: tile.value
        font.pixelSize: 30
        font.weight: Font.Bold
        elide: Text.ElideRight
        color: FlirtdexApp.theme.onTile
    }
    Text {
        id: captionText
        x: 16
        width: tile.width - 32
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: qsTr(tile.caption)
        font.pixelSize: 14
        elide: Text.ElideRight
        color: FlirtdexApp.theme.onTileMuted
    }
    MouseArea {
        anchors.fill: parent
        enabled: tile.people !== ""
        cursorShape: tile.people === "" ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: tile.opened(tile.people)
    }
}
