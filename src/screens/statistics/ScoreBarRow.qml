pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A horizontal bar: a label cut with an ellipsis, a bar filled to fraction
// (0..1) and the value at the right.
RowLayout {
    id: row

    required property string label
    required property real fraction
    required property string value
    property color barColor: FlirtdexApp.theme.primary
    property int labelWidth: 150

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(row.label) + ": " + row.value

    Label {
        Layout.preferredWidth: row.labelWidth
        text: qsTr(row.label)
        elide: Text.ElideRight
        color: FlirtdexApp.theme.text
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 10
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
    Label {
        Layout.preferredWidth: 40
        horizontalAlignment: Text.AlignRight
        text: row.value
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
}
