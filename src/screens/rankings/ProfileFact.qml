pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A fact of the profile header: an icon, a value above a small caption.
ColumnLayout {
    id: fact

    required property string icon
    required property string value
    required property string caption

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(fact.caption) + ": " + Translated.pieces(fact.value)

    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: fact.icon
        size: 22
        color: "#d9d2ff"
    }
    // The labels fill the fact's width, so the facts share the row evenly.
    Label {
        objectName: "profileFactValue"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: Translated.pieces(fact.value)
        font.pixelSize: 18
        font.weight: Font.Bold
        color: "#f4f2ff"
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr(fact.caption)
        font.pixelSize: 12
        color: "#c9c6dc"
    }
}
