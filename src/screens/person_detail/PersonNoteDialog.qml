pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Adds or edits an insider or a negative event: a title and the content, both
// required: "Speichern" waits for them, with a hint under each blank one.
// Once anything is changed, a click outside leaves the dialog open.
AppDialog {
    id: dialog
    privateContent: true

    required property PersonNotesState notes
    property string entryId

    function openNew(): void {
        dialog.openWith("", "", "");
    }
    function openEntry(entry: var): void {
        dialog.openWith(entry.id, entry.title, entry.content);
    }
    function openWith(id: string, title: string, content: string): void {
        dialog.entryId = id;
        titleField.text = title;
        contentField.text = content;
        formState.start();
        dialog.open();
        titleField.forceActiveFocus();
    }

    objectName: "noteDialog"
    title: dialog.entryId === "" ? dialog.notes.newHeading : dialog.notes.editHeading
    preferredWidth: 700
    edited: formState.edited

    FormState {
        id: formState
        values: [titleField.text, contentField.text]
        required: [titleField.text, contentField.text]
        blankHints: [dialog.notes.blankTitleHint, dialog.notes.blankContentHint]
    }

    Item {
        width: parent ? parent.width : implicitWidth
        implicitWidth: 580
        implicitHeight: form.implicitHeight

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 14

            Label {
                Layout.fillWidth: true
                visible: dialog.notes.intro !== ""
                text: qsTr(dialog.notes.intro)
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.textMuted
            }
            LabeledField {
                id: titleField
                objectName: "noteDialog.title"
                Layout.fillWidth: true
                label: "Überschrift *"
                icon: dialog.notes.titleIcon
                hint: formState.hints[0] ?? ""
                KeyNavigation.tab: contentField.area
            }
            LabeledArea {
                id: contentField
                objectName: "noteDialog.content"
                Layout.fillWidth: true
                label: dialog.notes.contentLabel
                icon: dialog.notes.contentIcon
                placeholderText: qsTr(dialog.notes.contentHint)
                minimumLines: 6
                maximumLines: 10
                hint: formState.hints[1] ?? ""
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "noteDialog.cancel"
                    label: "Abbrechen"
                    onClicked: dialog.close()
                }
                DialogConfirmButton {
                    objectName: "noteDialog.save"
                    label: "Speichern"
                    enabled: formState.canSave
                    onClicked: {
                        if (dialog.notes.save(dialog.entryId, titleField.text, contentField.text))
                            dialog.close();
                    }
                }
            }
        }
    }
}
