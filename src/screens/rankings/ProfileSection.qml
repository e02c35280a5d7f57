pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A titled card of the ranking profile: an icon in the primary colour, the
// title, and the section's content below.
Rectangle {
    id: section

    required property string icon
    required property string title
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 32
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        RowLayout {
            spacing: 10
            Icon {
                name: section.icon
                size: 22
                color: FlirtdexApp.theme.primary
            }
            Label {
                Layout.fillWidth: true
                text: Translated.pieces(section.title)
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
                Accessible.role: Accessible.Heading
            }
        }
    }
}
