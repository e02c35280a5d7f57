pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Edits one rating category: name, weight (0.1 to 5.0 in steps of 0.1) and
// whether it is active. The weight stays the stored one until the slider moves.
// "Speichern" waits for a name; once anything is changed, a click outside
// leaves the dialog open.
AppDialog {
    id: dialog
    objectName: "settings.categoryEdit"

    required property SettingsPageState settings
    property string categoryId
    property real weight: 1

    signal deleteRequested(string categoryId)

    function edit(category: var): void {
        dialog.categoryId = category.id;
        dialog.title = category.name;
        dialog.weight = category.weight;
        nameField.text = category.name;
        weightSlider.value = dialog.settings.stepOf(category.weight);
        activeSwitch.checked = category.active === 1;
        formState.start();
        dialog.open();
    }

    preferredWidth: 460
    edited: formState.edited
    onOpened: nameField.forceActiveFocus()

    FormState {
        id: formState
        values: [nameField.text, dialog.weight, activeSwitch.checked]
        required: [nameField.text]
        blankHints: ["Bitte gib einen Namen ein."]
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14

        LabeledField {
            id: nameField
            objectName: "settings.categoryName"
            Layout.fillWidth: true
            label: "Name"
            hint: formState.hints[0] ?? ""
        }
        Label {
            objectName: "settings.weightLine"
            Layout.fillWidth: true
            text: qsTr(dialog.settings.weightLine(dialog.weight))
        }
        Slider {
            id: weightSlider
            objectName: "settings.weightSlider"
            Layout.fillWidth: true
            from: 1
            to: 50
            stepSize: 1
            snapMode: Slider.SnapAlways
            Accessible.name: qsTr(dialog.settings.weightLine(dialog.weight))
            onMoved: dialog.weight = dialog.settings.weightAt(Math.round(weightSlider.value))
        }
        ToggleSwitch {
            id: activeSwitch
            objectName: "settings.categoryActive"
            text: qsTr("Aktiv")
            Accessible.name: qsTr("Aktiv")
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "settings.categoryDelete"
                flat: true
                text: qsTr("Löschen")
                font.capitalization: Font.MixedCase
                Accessible.name: qsTr("Löschen")
                contentItem: Row {
                    spacing: 6
                    Icon { name: "delete_outline"; size: 20; color: FlirtdexApp.theme.error; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: qsTr("Löschen"); color: FlirtdexApp.theme.error; anchors.verticalCenter: parent.verticalCenter }
                }
                onClicked: {
                    dialog.close();
                    dialog.deleteRequested(dialog.categoryId);
                }
            }
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "settings.categoryCancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "settings.categorySave"
                label: "Speichern"
                enabled: formState.canSave
                onClicked: {
                    dialog.close();
                    dialog.settings.saveCategory(dialog.categoryId, nameField.text, dialog.weight,
                                                 activeSwitch.checked);
                }
            }
        }
    }
}
