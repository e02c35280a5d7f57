pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Flirtdex

// "Filter speichern": asks for a name; Enter confirms. A blank name saves
// nothing (the page state decides).
AppDialog {
    id: dialog
    objectName: "people.saveFilterDialog"

    required property PeoplePageState people

    function openDialog(): void {
        nameField.text = "";
        dialog.open();
    }

    title: "Filter speichern"
    width: Math.min(420, parent ? parent.width - 32 : 420)
    onOpened: nameField.forceActiveFocus()

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18

        LabeledField {
            id: nameField
            objectName: "people.filterName"
            Layout.fillWidth: true
            label: "Name"
            icon: "bookmark_outline"
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "people.saveFilterCancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "people.saveFilterConfirm"
                label: "Speichern"
                onClicked: {
                    dialog.close();
                    dialog.people.saveFilter(nameField.text);
                }
            }
        }
    }
}
