pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A value of a statistics card: icon, value and caption.
RowLayout {
    id: stat

    required property string icon
    required property string value
    required property string caption

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(stat.caption) + ": " + qsTr(stat.value)

    Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        color: Qt.alpha(FlirtdexApp.theme.primary, 0.14)
        Icon {
            anchors.centerIn: parent
            name: stat.icon
            size: 22
            color: FlirtdexApp.theme.primary
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            text: qsTr(stat.value)
            font.pixelSize: 20
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.text
        }
        Label {
            Layout.fillWidth: true
            text: qsTr(stat.caption)
            font.pixelSize: 12
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
    }
}
