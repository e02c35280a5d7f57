pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The editor of one custom field: a switch for a yes/no field, which saves at
// once, else a text field that saves when Enter submits it and when it loses
// the focus, so that no typed text stays unsaved on screen. The text field
// keeps its own text while it is edited.
ColumnLayout {
    id: editor

    required property string fieldId
    required property string name
    required property string value
    required property string editor
    required property bool checked
    required property int inputHints
    property CustomFieldsState fields

    spacing: 0

    SwitchDelegate {
        objectName: "customField.switch." + editor.name
        Layout.fillWidth: true
        visible: editor.editor === "switch"
        text: qsTr(editor.name)
        checked: editor.checked
        // Privacy mode shows placeholders; they are not edited.
        enabled: !Privacy.on
        Accessible.name: qsTr(editor.name)
        onToggled: editor.fields.saveSwitch(editor.fieldId, checked)
    }
    LabeledField {
        id: textEditor
        objectName: "customField.text." + editor.name
        Layout.fillWidth: true
        visible: editor.editor === "text"
        enabled: !Privacy.on
        label: editor.name
        Component.onCompleted: {
            textEditor.text = editor.value;
            textEditor.field.inputMethodHints = editor.inputHints;
        }
    }
    // A value that changes under a field not being edited is shown (privacy
    // mode's placeholder and back, a reload).
    onValueChanged: if (!textEditor.field.activeFocus) textEditor.text = editor.value
    Connections {
        target: textEditor.field
        function onEditingFinished(): void {
            editor.fields.save(editor.fieldId, textEditor.text);
        }
    }
}
