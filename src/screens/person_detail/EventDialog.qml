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
    privateContent: true

    signal saved()
    // A short message for the window: a store failure.
    signal message(string text)

    function openNew(personId: string): void {
        eventState.loadNew(personId);
        dialog.showLoaded();
    }
    function openEdit(event: var): void {
        eventState.loadEvent(event);
        dialog.showLoaded();
    }
    function showLoaded(): void {
        titleField.text = eventState.title;
        descriptionField.text = eventState.description;
        formState.start();
        dialog.open();
        // Only the edit form starts in the title.
        if (eventState.editing)
            titleField.forceActiveFocus();
        else
            typeChoice.choice.forceActiveFocus();
    }

    objectName: "eventDialog"
    title: eventState.heading
    preferredWidth: eventState.editing ? 620 : 600

    edited: formState.edited

    // Not named "state": inside the tag chips that name is the chip's own.
    EventDialogState {
        id: eventState
        typedTitle: titleField.text
        onMessage: (text) => dialog.message(text)
    }
    FormState {
        id: formState
        values: [titleField.text, descriptionField.text, eventState.typeIndex, eventState.dateLabel,
                 eventState.ratingIndex, eventState.tagChoices]
    }

    Item {
        width: parent ? parent.width : implicitWidth
        implicitWidth: eventState.editing ? 500 : 560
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
                model: eventState.typeChoices
                textRole: "name"
                valueRole: "id"
                currentIndex: eventState.typeIndex
                hint: eventState.typeHint
                onActivated: eventState.chooseType(typeChoice.currentIndex)
                KeyNavigation.tab: titleField.field
            }
            LabeledField {
                id: titleField
                objectName: "eventDialog.title"
                Layout.fillWidth: true
                label: "Titel *"
                icon: "title"
                hint: eventState.titleHint
            }
            Button {
                id: dateButton
                objectName: "eventDialog.date"
                flat: !eventState.editing
                background: ButtonFill { button: dateButton }
                font.capitalization: Font.MixedCase
                text: qsTr(eventState.dateLabel)
                icon.source: ""
                Accessible.name: qsTr(eventState.dateLabel)
                contentItem: RowLayout {
                    spacing: 8
                    Icon { name: "calendar_month_outlined"; size: 18; color: FlirtdexApp.theme.primary }
                    Label { text: dateButton.text; color: FlirtdexApp.theme.primary }
                }
                onClicked: {
                    pickerLoader.source = "DatePickerDialog.qml";
                    (pickerLoader.item as DatePickerDialog).openFor(eventState);
                }
            }
            TagChips {
                objectName: "eventDialog.tags"
                Layout.fillWidth: true
                namePrefix: "eventDialog"
                choices: eventState.tagChoices
                onTagToggled: (tagId, selected) => eventState.setTagSelected(tagId, selected)
            }
            LabeledArea {
                id: descriptionField
                objectName: "eventDialog.description"
                Layout.fillWidth: true
                label: "Beschreibung"
                minimumLines: eventState.editing ? 3 : 2
                maximumLines: eventState.editing ? 3 : 2
            }
            LabeledChoice {
                id: ratingChoice
                objectName: "eventDialog.rating"
                Layout.fillWidth: true
                label: "Bewertung (optional)"
                icon: "star_outline"
                model: eventState.ratingChoices
                textRole: "name"
                valueRole: "stars"
                currentIndex: eventState.ratingIndex
                onActivated: eventState.chooseRating(ratingChoice.currentIndex)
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
                    enabled: eventState.canSave
                    onClicked: {
                        const stored = eventState.save(titleField.text, descriptionField.text);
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
            eventState.pickDate((pickerLoader.item as DatePickerDialog).picker);
        }
    }
}
