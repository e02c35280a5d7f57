pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A value of a statistics card: icon, value and caption. Plain items and
// texts rather than layouts and labels: the pages build many of them.
Item {
    id: stat

    required property string icon
    required property string value
    required property string caption

    implicitWidth: texts.x + Math.max(valueText.implicitWidth, captionText.implicitWidth)
    implicitHeight: Math.max(badge.height, texts.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(stat.caption) + ": " + qsTr(stat.value)

    Rectangle {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: Qt.alpha(FlirtdexApp.theme.primary, 0.14)
        Icon {
            anchors.centerIn: parent
            name: stat.icon
            size: 22
            color: FlirtdexApp.theme.primary
        }
    }
    Column {
        id: texts
        x: badge.width + 12
        width: stat.width - texts.x
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: valueText
            objectName: "statValue"
            width: parent.width
            text: qsTr(stat.value)
            font.pixelSize: 20
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.text
        }
        Text {
            id: captionText
            width: parent.width
            text: qsTr(stat.caption)
            font.pixelSize: 12
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
    }
}
