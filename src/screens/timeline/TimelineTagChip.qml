pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One tag of an event, as a small outlined chip.
Rectangle {
    id: chip

    required property string text
    property int fontSize: 12

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: FlirtdexApp.theme.outline

    Text {
        id: label
        anchors.centerIn: parent
        text: qsTr(chip.text)
        font.pixelSize: chip.fontSize
        color: FlirtdexApp.theme.text
    }
}
