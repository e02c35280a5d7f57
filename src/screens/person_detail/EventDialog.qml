pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// "Neues Ereignis" of a person and "Ereignis bearbeiten" of an event. Both
// close on "Speichern", which waits for what is required; saved tells whether
// the event was stored. Once anything is changed, a click outside leaves the
// dialog open.
AppDialog {
    id: dialog

    signal saved()

    function openNew(personId: string): void {
        state.loadNew(personId);
        dialog.showLoaded();
    }
    function openEdit(event: var): void {
        state.loadEvent(event);
        dialog.showLoaded();
    }
    function showLoaded(): void {
        titleField.text = state.title;
        descriptionField.text = state.description;
        formState.start();
        dialog.open();
        // Only the edit form starts in the title.
        if (state.editing)
            titleField.forceActiveFocus();
        else
            typeChoice.choice.forceActiveFocus();
    }

    objectName: "eventDialog"
    title: state.heading
    width: Math.min(state.editing ? 620 : 600, parent ? parent.width - 32 : 600)

    edited: formState.edited

    EventDialogState {
        id: state
        typedTitle: titleField.text
    }
    FormState {
        id: formState
        values: [titleField.text, descriptionField.text, state.typeIndex, state.dateLabel, state.ratingIndex,
                 state.tagChoices]
    }

    Item {
        width: parent ? parent.width : implicitWidth
        implicitWidth: state.editing ? 500 : 560
        implicitHeight: form.implicitHeight

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 14

            LabeledChoice {
                id: typeChoice
                objectName: "eventDialog.type"
                Layout.fillWidth: true
                label: "Typ"
                icon: "sell_outlined"
                model: state.typeChoices
                textRole: "name"
                valueRole: "id"
                currentIndex: state.typeIndex
                hint: state.typeHint
                onActivated: state.chooseType(typeChoice.currentIndex)
                KeyNavigation.tab: titleField.field
            }
            LabeledField {
                id: titleField
                objectName: "eventDialog.title"
                Layout.fillWidth: true
                label: "Titel *"
                icon: "title"
                hint: state.titleHint
            }
            Button {
                id: dateButton
                objectName: "eventDialog.date"
                flat: !state.editing
                background: ButtonFill { button: dateButton }
                font.capitalization: Font.MixedCase
                text: qsTr(state.dateLabel)
                icon.source: ""
                Accessible.name: qsTr(state.dateLabel)
                contentItem: RowLayout {
                    spacing: 8
                    Icon { name: "calendar_month_outlined"; size: 18; color: FlirtdexApp.theme.primary }
                    Label { text: dateButton.text; color: FlirtdexApp.theme.primary }
                }
                onClicked: {
                    pickerLoader.source = "DatePickerDialog.qml";
                    (pickerLoader.item as DatePickerDialog).openFor(state);
                }
            }
            Flow {
                objectName: "eventDialog.tags"
                Layout.fillWidth: true
                spacing: 8
                visible: state.tagChoices.length > 0
                Repeater {
                    model: state.tagChoices
                    Button {
                        id: tagChip
                        required property var modelData
                        objectName: "eventDialog.tag." + tagChip.modelData.name
                        checkable: true
                        checked: tagChip.modelData.selected
                        font.capitalization: Font.MixedCase
                        text: qsTr(tagChip.modelData.name)
                        contentItem: Label {
                            text: tagChip.text
                            color: tagChip.checked ? FlirtdexApp.theme.onPrimaryContainer : FlirtdexApp.theme.text
                        }
                        background: Rectangle {
                            implicitHeight: 32
                            radius: 8
                            color: tagChip.checked ? FlirtdexApp.theme.primaryContainer : "transparent"
                            border.width: tagChip.checked || tagChip.visualFocus ? 0 : 1
                            border.color: FlirtdexApp.theme.outline
                        }
                        Accessible.name: qsTr(tagChip.modelData.name)
                        onToggled: state.setTagSelected(tagChip.modelData.id, checked)
                    }
                }
            }
            LabeledArea {
                id: descriptionField
                objectName: "eventDialog.description"
                Layout.fillWidth: true
                label: "Beschreibung"
                minimumLines: state.editing ? 3 : 2
                maximumLines: state.editing ? 3 : 2
            }
            LabeledChoice {
                id: ratingChoice
                objectName: "eventDialog.rating"
                Layout.fillWidth: true
                label: "Bewertung (optional)"
                icon: "star_outline"
                model: state.ratingChoices
                textRole: "name"
                valueRole: "stars"
                currentIndex: state.ratingIndex
                onActivated: state.chooseRating(ratingChoice.currentIndex)
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "eventDialog.cancel"
                    label: "Abbrechen"
                    onClicked: dialog.close()
                }
                DialogConfirmButton {
                    objectName: "eventDialog.save"
                    label: "Speichern"
                    enabled: state.canSave
                    onClicked: {
                        const stored = state.save(titleField.text, descriptionField.text);
                        dialog.close();
                        if (stored)
                            dialog.saved();
                    }
                }
            }
        }
    }

    // The date picker is built on first use.
    Loader {
        id: pickerLoader
    }
    Connections {
        target: pickerLoader.item as DatePickerDialog
        function onPicked(): void {
            state.pickDate((pickerLoader.item as DatePickerDialog).picker);
        }
    }
}
