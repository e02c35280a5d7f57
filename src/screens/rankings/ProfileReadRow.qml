pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A label and its value at the right, with an icon.
RowLayout {
    id: row

    required property string icon
    required property string label
    required property string value

    Layout.fillWidth: true
    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(row.label) + ": " + qsTr(row.value)

    Icon {
        name: row.icon
        size: 20
        color: FlirtdexApp.theme.textMuted
    }
    Label {
        text: qsTr(row.label)
        color: FlirtdexApp.theme.textMuted
    }
    Item { Layout.fillWidth: true }
    Label {
        objectName: "profileReadValue"
        Layout.maximumWidth: 360
        text: qsTr(row.value)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
}
