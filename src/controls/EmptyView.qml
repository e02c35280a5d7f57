pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The common view of an empty list: an icon and a line, centred.
Item {
    id: empty

    required property string icon
    required property string message

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, 480)
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: empty.icon
            size: 52
            color: FlirtdexApp.theme.primary
        }
        Label {
            objectName: "emptyMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr(empty.message)
            color: FlirtdexApp.theme.textMuted
        }
    }
}
