pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A metric tile: an icon, a large value and a caption on a gradient from the
// primary colour to the tiles' dark ground.
Rectangle {
    id: tile

    required property string icon
    required property string value
    required property string caption

    implicitWidth: 210
    implicitHeight: 118
    radius: FlirtdexApp.theme.cardRadius
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Qt.alpha(FlirtdexApp.theme.primary, 0.28) }
        GradientStop { position: 1; color: "#1b1d2d" }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(tile.caption) + ": " + tile.value

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 2

        Icon {
            Layout.alignment: Qt.AlignLeft
            name: tile.icon
            size: 24
            color: FlirtdexApp.theme.primary
        }
        Item { Layout.fillHeight: true }
        Label {
            objectName: "metricValue"
            Layout.fillWidth: true
            text: tile.value
            font.pixelSize: 30
            font.weight: Font.Bold
            elide: Text.ElideRight
            color: "#f4f2ff"
        }
        Label {
            Layout.fillWidth: true
            text: qsTr(tile.caption)
            elide: Text.ElideRight
            color: "#c9c6dc"
        }
    }
}
