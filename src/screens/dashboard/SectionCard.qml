pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Flirtdex

// A heading and, below it, a rounded card around a column.
ColumnLayout {
    id: section

    required property string heading
    default property alias cardItems: column.data

    spacing: 10

    Text {
        Layout.fillWidth: true
        text: qsTr(section.heading)
        font.pixelSize: 18
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        color: FlirtdexApp.theme.text
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 28
        radius: FlirtdexApp.theme.cardRadius
        color: FlirtdexApp.theme.card
        border.width: 1
        border.color: FlirtdexApp.theme.cardBorder

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
        }
    }
}
