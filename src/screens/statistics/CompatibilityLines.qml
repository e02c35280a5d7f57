pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A caption and one dense row per line (given in pieces, each translated
// alone), each with the same icon; nothing while there are no lines.
ColumnLayout {
    id: section

    required property string caption
    required property var lines
    required property string icon
    required property color iconColor

    visible: section.lines.length > 0
    spacing: 4

    Label {
        text: qsTr(section.caption)
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
    Repeater {
        model: section.lines
        RowLayout {
            id: line
            required property var modelData
            Layout.fillWidth: true
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignTop
                name: section.icon
                size: 18
                color: section.iconColor
            }
            Label {
                Layout.fillWidth: true
                text: Translated.line(line.modelData)
                font.pixelSize: 13
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.text
            }
        }
    }
}
