pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Flirtdex

// A small icon button inside a list row, with its tooltip. Lighter than a
// styled tool button (no ripple): a list builds one pair per visible row.
T.AbstractButton {
    id: button

    required property string iconName
    required property string tip

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr(button.tip)
    ToolTip.visible: button.hovered
    ToolTip.delay: 400
    ToolTip.text: qsTr(button.tip)

    background: Rectangle {
        radius: 20
        color: FlirtdexApp.theme.primaryContainer
        opacity: button.pressed ? 1 : 0.55
        visible: button.hovered || button.pressed
    }
    contentItem: Icon {
        name: button.iconName
        size: 22
        color: FlirtdexApp.theme.textMuted
    }
}
