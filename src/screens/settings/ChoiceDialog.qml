pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A choice among a few options ({value, label} maps); choosing one closes the
// dialog and reports its value. Closing without a choice reports nothing.
AppDialog {
    id: dialog

    required property var choices
    // The value shown as the current one.
    property string current

    signal chosen(string value)

    // Opens with current as the value shown as chosen.
    function openAt(value: string): void {
        dialog.current = value;
        dialog.open();
    }

    preferredWidth: 360
    onOpened: choiceColumn.children[0]?.forceActiveFocus()

    ColumnLayout {
        id: choiceColumn
        width: parent ? parent.width : implicitWidth
        spacing: 0

        Repeater {
            model: dialog.choices
            RadioDelegate {
                id: option
                required property var modelData
                required property int index
                objectName: dialog.objectName + "." + option.modelData.value
                Layout.fillWidth: true
                text: qsTr(option.modelData.label)
                checked: option.modelData.value === dialog.current
                Accessible.name: qsTr(option.modelData.label)
                Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) option.clicked(); }
                Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) option.clicked(); }
                onClicked: {
                    dialog.close();
                    dialog.chosen(option.modelData.value);
                }
            }
        }
    }
}
