pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// A small icon button inside a list row, with its tooltip. A plain mouse
// area rather than a button control (no ripple, no focus): a list builds one
// pair per visible row.
Item {
    id: button

    required property string iconName
    required property string tip

    signal clicked()

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.Button
    Accessible.name: qsTr(button.tip)
    Accessible.onPressAction: button.clicked()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
        // Inside the area, which keeps its hover (the circle) with it.
        IconTip {
            text: button.tip
            delay: 400
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: FlirtdexApp.theme.primaryContainer
        opacity: area.pressed ? 1 : 0.55
        visible: area.containsMouse || area.pressed
    }
    Icon {
        anchors.fill: parent
        name: button.iconName
        size: 22
        color: FlirtdexApp.theme.textMuted
    }
}
