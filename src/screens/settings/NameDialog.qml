pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Asks for one name: a field with the focus, "Abbrechen" and a confirm button
// (Enter) that waits for a name. Once a name is typed, a click outside leaves
// the dialog open.
AppDialog {
    id: dialog

    property string fieldLabel: "Name"
    property string confirmLabel: "Hinzufügen"

    signal confirmed(string name)

    preferredWidth: 440
    edited: formState.edited
    onAboutToShow: {
        nameField.text = "";
        formState.start();
    }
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
            objectName: dialog.objectName + ".name"
            Layout.fillWidth: true
            label: dialog.fieldLabel
            hint: formState.hints[0] ?? ""
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: dialog.objectName + ".cancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: dialog.objectName + ".confirm"
                label: dialog.confirmLabel
                enabled: formState.canSave
                onClicked: {
                    dialog.close();
                    dialog.confirmed(nameField.text);
                }
            }
        }
    }
}
