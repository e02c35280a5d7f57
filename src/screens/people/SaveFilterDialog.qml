pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Flirtdex

// "Filter speichern": asks for a name; Enter confirms once a name is typed.
// Then a click outside leaves the dialog open.
AppDialog {
    id: dialog
    objectName: "people.saveFilterDialog"

    required property PeoplePageState people

    function openDialog(): void {
        nameField.text = "";
        formState.start();
        dialog.open();
    }

    title: "Filter speichern"
    preferredWidth: 420
    edited: formState.edited
    onOpened: nameField.forceActiveFocus()

    FormState {
        id: formState
        values: [nameField.text]
        required: [nameField.text]
        blankHints: ["Bitte gib einen Namen ein."]
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18

        LabeledField {
            id: nameField
            objectName: "people.filterName"
            Layout.fillWidth: true
            label: "Name"
            icon: "bookmark_outline"
            hint: formState.hints[0] ?? ""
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
                enabled: formState.canSave
                onClicked: {
                    dialog.close();
                    dialog.people.saveFilter(nameField.text);
                }
            }
        }
    }
}
