pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A label and its value at the right, with an icon; as wide as its parent.
Item {
    id: row

    required property string icon
    required property string label
    required property string value

    width: parent ? parent.width : implicitWidth
    implicitWidth: labelText.x + labelText.implicitWidth + 12 + valueText.implicitWidth
    implicitHeight: Math.max(rowIcon.height, labelText.height, valueText.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(row.label) + ": " + qsTr(row.value)

    Icon {
        id: rowIcon
        anchors.verticalCenter: parent.verticalCenter
        name: row.icon
        size: 20
        color: FlirtdexApp.theme.textMuted
    }
    Text {
        id: labelText
        x: rowIcon.size + 10
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr(row.label)
        font.pixelSize: 14
        color: FlirtdexApp.theme.textMuted
    }
    Text {
        id: valueText
        objectName: "profileReadValue"
        x: row.width - valueText.width
        width: Math.max(0, Math.min(valueText.implicitWidth, 360, row.width - labelText.x - labelText.width - 12))
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr(row.value)
        font.pixelSize: 14
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        color: FlirtdexApp.theme.text
    }
}
