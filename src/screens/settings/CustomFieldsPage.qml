pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The custom person fields, opened on top of the window: fields are listed
// and added, never changed or removed here.
ListOverlayPage {
    id: page
    objectName: "customFieldsPage"

    title: "Eigene Personenfelder"
    namePrefix: "customFields"
    model: fields.fields
    emptyIcon: "dataset_outlined"
    emptyMessage: "Lege zusätzliche Felder an, die zu deinen Profilen passen."
    addLabel: "Feld hinzufügen"
    onAddRequested: addDialog.open()

    CustomFieldsPageState {
        id: fields
        objectName: "customFieldsState"
        active: page.visible
        onMessage: (text) => page.showMessage(text)
    }

    delegate: ItemDelegate {
        id: field
        required property int index
        required property string name
        required property string field_type
        required property string fieldId
        required property bool yearly
        objectName: "customFields.row." + field.index
        width: ListView.view.width
        focusPolicy: Qt.NoFocus
        Accessible.name: field.name + ", " + qsTr(field.field_type)
        contentItem: RowLayout {
            spacing: 14
            Icon { name: "tune"; size: 22; color: FlirtdexApp.theme.textMuted }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; text: field.name; elide: Text.ElideRight; color: FlirtdexApp.theme.text }
                Label { text: qsTr(field.field_type); font.pixelSize: 12; color: FlirtdexApp.theme.textMuted }
            }
            ToggleSwitch {
                objectName: "customFields.yearly." + field.index
                visible: field.field_type === fields.yearlyType
                checked: field.yearly
                text: qsTr("Jährlich erinnern")
                Accessible.name: qsTr("Jährlich erinnern")
                onToggled: fields.setYearly(field.fieldId, checked)
            }
        }
        FocusRing {}
    }
    AppDialog {
        id: addDialog
        objectName: "customFields.addDialog"
        title: "Eigenes Feld"
        onClosed: page.forceActiveFocus()
        preferredWidth: 440
        edited: fieldForm.edited
        onAboutToShow: {
            nameField.text = "";
            typeBox.currentIndex = 0;
            yearlySwitch.checked = false;
            fieldForm.start();
        }
        onOpened: nameField.forceActiveFocus()
        FormState {
            id: fieldForm
            values: [nameField.text, typeBox.currentIndex]
            required: [nameField.text]
            blankHints: ["Bitte gib einen Namen ein."]
        }
        ColumnLayout {
            width: parent ? parent.width : implicitWidth
            spacing: 14
            LabeledField {
                id: nameField
                objectName: "customFields.name"
                Layout.fillWidth: true
                label: "Feldname"
                hint: fieldForm.hints[0] ?? ""
            }
            ComboBox {
                id: typeBox
                objectName: "customFields.type"
                Layout.fillWidth: true
                model: fields.types
                displayText: qsTr(typeBox.currentText)
                Accessible.name: qsTr(typeBox.currentText)
                delegate: ItemDelegate {
                    id: typeOption
                    required property string modelData
                    width: typeBox.width
                    text: qsTr(typeOption.modelData)
                    FocusRing {}
                }
            }
            ToggleSwitch {
                id: yearlySwitch
                objectName: "customFields.yearly"
                visible: typeBox.currentText === fields.yearlyType
                text: qsTr("Jährlich erinnern")
                Accessible.name: qsTr("Jährlich erinnern")
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "customFields.cancel"
                    label: "Abbrechen"
                    onClicked: addDialog.close()
                }
                DialogConfirmButton {
                    objectName: "customFields.confirm"
                    label: "Erstellen"
                    enabled: fieldForm.canSave
                    onClicked: {
                        addDialog.close();
                        fields.add(nameField.text, typeBox.currentText, yearlySwitch.visible && yearlySwitch.checked);
                    }
                }
            }
        }
    }
}
