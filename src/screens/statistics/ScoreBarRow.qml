pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A horizontal bar: a label cut with an ellipsis, a bar filled to fraction
// (0..1) and the value at the right. Plain items and texts rather than a
// layout and labels: a chart is many of them.
Item {
    id: row

    required property string label
    required property real fraction
    required property string value
    property color barColor: FlirtdexApp.theme.primary
    property int labelWidth: 150

    implicitWidth: row.labelWidth + 24 + valueText.width
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight, 10)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(row.label) + ": " + row.value

    Text {
        id: labelText
        width: row.labelWidth
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr(row.label)
        font.pixelSize: 14
        elide: Text.ElideRight
        color: FlirtdexApp.theme.text
    }
    Rectangle {
        x: labelText.width + 12
        width: valueText.x - 12 - x
        height: 10
        anchors.verticalCenter: parent.verticalCenter
        radius: 5
        color: Qt.alpha(row.barColor, 0.14)
        Rectangle {
            objectName: "barFill"
            width: parent.width * Math.max(0, Math.min(1, row.fraction))
            height: parent.height
            radius: 5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.alpha(row.barColor, 0.65) }
                GradientStop { position: 1; color: row.barColor }
            }
            Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
    }
    Text {
        id: valueText
        x: row.width - valueText.width
        width: 40
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.value
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
}
