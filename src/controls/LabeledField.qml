pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A filled single-line text field with its label above and an icon inside.
ColumnLayout {
    id: labeled

    required property string label
    property string icon
    property alias text: field.text
    property alias field: field
    property alias echoMode: field.echoMode
    property string error

    function forceActiveFocus() {
        field.forceActiveFocus();
    }

    spacing: 4

    Label {
        text: qsTr(labeled.label)
        font.pixelSize: 13
        color: field.activeFocus ? FlirtdexApp.theme.fieldFocus : FlirtdexApp.theme.textMuted
    }
    TextField {
        id: field
        objectName: labeled.objectName + "Input"
        Layout.fillWidth: true
        leftPadding: labeled.icon !== "" ? 44 : 14
        selectByMouse: true
        passwordCharacter: "•"
        Accessible.name: qsTr(labeled.label)
        background: Rectangle {
            implicitHeight: 48
            radius: FlirtdexApp.theme.fieldRadius
            color: FlirtdexApp.theme.field
            border.width: field.activeFocus ? 1 : 0
            border.color: FlirtdexApp.theme.fieldFocus
        }
        Icon {
            visible: labeled.icon !== ""
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: labeled.icon
            size: 20
            color: FlirtdexApp.theme.textMuted
        }
    }
    Label {
        objectName: labeled.objectName + "Error"
        Layout.fillWidth: true
        visible: labeled.error !== ""
        text: qsTr(labeled.error)
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: FlirtdexApp.theme.error
    }
}
