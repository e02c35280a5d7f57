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
    // What the field still needs, under it (a required field left blank).
    property string hint

    function forceActiveFocus(): void {
        field.forceActiveFocus();
    }

    spacing: 4

    FieldLabel {
        text: qsTr(labeled.label)
        focused: field.activeFocus
    }
    TextField {
        id: field
        objectName: labeled.objectName + "Input"
        Layout.fillWidth: true
        leftPadding: labeled.icon !== "" ? 44 : 14
        rightPadding: 14
        topPadding: 12
        bottomPadding: 12
        selectByMouse: true
        passwordCharacter: "•"
        Accessible.name: qsTr(labeled.label)
        background: FieldBackground {
            focused: field.activeFocus
            icon: labeled.icon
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
    FieldHint {
        objectName: labeled.objectName + "Hint"
        text: qsTr(labeled.hint)
    }
}
