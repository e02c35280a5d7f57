pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// "Neues Flirtdex-Ziel" and "Flirtdex-Ziel bearbeiten": title, description,
// priority, category, person, (when editing) the done switch, and the tags.
// Both close on their confirm button, which waits for a title; once anything
// is changed, a click outside leaves the dialog open.
AppDialog {
    id: dialog
    privateContent: true

    // A store failure while saving.
    signal message(string text)

    function openNew(): void {
        goalState.loadNew();
        dialog.showLoaded();
    }
    function openEdit(goal: var): void {
        goalState.loadGoal(goal);
        dialog.showLoaded();
    }
    function showLoaded(): void {
        titleField.text = goalState.title;
        descriptionField.text = goalState.description;
        formState.start();
        dialog.open();
        titleField.field.forceActiveFocus();
    }

    title: goalState.heading
    preferredWidth: 560
    edited: formState.edited

    GoalDialogState {
        id: goalState
        typedTitle: titleField.text
        onMessage: (text) => dialog.message(text)
    }
    FormState {
        id: formState
        values: [titleField.text, descriptionField.text, goalState.priorityIndex, goalState.categoryIndex,
                 goalState.personIndex, goalState.done, goalState.tagChoices]
    }

    Item {
        width: parent ? parent.width : implicitWidth
        implicitWidth: 512
        implicitHeight: form.implicitHeight

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 14

            LabeledField {
                id: titleField
                objectName: "goalDialog.title"
                Layout.fillWidth: true
                label: goalState.titleLabel
                icon: "flag_outlined"
                hint: goalState.titleHint
            }
            LabeledArea {
                id: descriptionField
                objectName: "goalDialog.description"
                Layout.fillWidth: true
                label: "Beschreibung"
                minimumLines: 2
                maximumLines: 2
            }
            LabeledChoice {
                id: priorityChoice
                objectName: "goalDialog.priority"
                Layout.fillWidth: true
                label: "Priorität"
                icon: "priority_high"
                model: goalState.priorityChoices
                textRole: "name"
                valueRole: "value"
                currentIndex: goalState.priorityIndex
                onActivated: goalState.choosePriority(priorityChoice.currentIndex)
            }
            LabeledChoice {
                id: categoryChoice
                objectName: "goalDialog.category"
                Layout.fillWidth: true
                label: "Kategorie"
                icon: "category"
                model: goalState.categoryChoices
                textRole: "name"
                valueRole: "id"
                currentIndex: goalState.categoryIndex
                onActivated: goalState.chooseCategory(categoryChoice.currentIndex)
            }
            LabeledChoice {
                id: personChoice
                objectName: "goalDialog.person"
                Layout.fillWidth: true
                label: "Person (optional)"
                icon: "person_outline"
                model: goalState.personChoices
                textRole: "name"
                valueRole: "id"
                currentIndex: goalState.personIndex
                onActivated: goalState.choosePerson(personChoice.currentIndex)
            }
            RowLayout {
                Layout.fillWidth: true
                visible: goalState.editing
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: qsTr("Ziel als erledigt markieren")
                        color: FlirtdexApp.theme.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Erledigte Ziele erscheinen separat unter „Ziel erreicht“.")
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: FlirtdexApp.theme.textMuted
                    }
                }
                ToggleSwitch {
                    id: doneSwitch
                    objectName: "goalDialog.done"
                    checked: goalState.done
                    Accessible.name: qsTr("Ziel als erledigt markieren")
                    onToggled: goalState.done = doneSwitch.checked
                }
            }
            TagChips {
                objectName: "goalDialog.tags"
                Layout.fillWidth: true
                namePrefix: "goalDialog"
                choices: goalState.tagChoices
                onTagToggled: (tagId, selected) => goalState.setTagSelected(tagId, selected)
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "goalDialog.cancel"
                    label: "Abbrechen"
                    onClicked: dialog.close()
                }
                DialogConfirmButton {
                    objectName: "goalDialog.save"
                    label: goalState.confirmLabel
                    enabled: goalState.canSave
                    onClicked: {
                        goalState.save(titleField.text, descriptionField.text);
                        dialog.close();
                    }
                }
            }
        }
    }
}
