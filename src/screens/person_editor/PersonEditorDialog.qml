pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Creates a person or edits a person's basic data. It writes nothing: accepted
// hands the values to the caller, which saves them. "Speichern" waits for a
// name; once anything is changed, a click outside leaves the dialog open.
AppDialog {
    id: dialog
    objectName: "personEditorDialog"
    privateContent: true

    signal accepted(var values)
    signal message(string text)

    function openNew() {
        dialog.openFor({});
    }
    function openFor(person: var) {
        editor.load(person);
        nameField.text = editor.name;
        locationField.text = editor.location;
        notesField.text = editor.notes;
        formState.start();
        dialog.open();
        nameField.forceActiveFocus();
    }

    preferredWidth: 680
    accessibleTitle: editor.heading

    edited: formState.edited

    PersonEditorState {
        id: editor
        typedName: nameField.text
        onMessage: (text) => dialog.message(text)
        onConfirmed: (values) => {
            dialog.close();
            dialog.accepted(values);
        }
    }
    FormState {
        id: formState
        values: [nameField.text, locationField.text, notesField.text, editor.statusIndex, editor.contactEnded]
    }

    Item {
        width: parent ? parent.width : implicitWidth
        implicitWidth: 640
        implicitHeight: form.implicitHeight

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 14

            RowLayout {
                spacing: 14
                Rectangle {
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 22
                    color: FlirtdexApp.theme.primaryContainer
                    Icon {
                        anchors.centerIn: parent
                        name: editor.headingIcon
                        color: FlirtdexApp.theme.onPrimaryContainer
                    }
                }
                Label {
                    objectName: "editorHeading"
                    text: qsTr(editor.heading)
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr(editor.intro)
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.textMuted
            }
            LabeledField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                label: "Name *"
                icon: "person_outline"
                hint: editor.nameHint
                KeyNavigation.tab: locationField.field
            }
            CheckDelegate {
                objectName: "contactEndedBox"
                Layout.fillWidth: true
                visible: editor.negativeEventsEnabled
                checked: editor.contactEnded
                text: qsTr("Kontakt beendet")
                Accessible.name: qsTr("Kontakt beendet")
                onToggled: editor.contactEnded = checked
                contentItem: ColumnLayout {
                    spacing: 2
                    Label { text: qsTr("Kontakt beendet") }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Markiert das Profil als nicht mehr relevant für neue Kontakte und Analysen.")
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: FlirtdexApp.theme.textMuted
                    }
                }
            }
            LabeledChoice {
                objectName: "statusChoice"
                Layout.fillWidth: true
                label: "Status"
                icon: "flag_outlined"
                model: editor.statusChoices
                textRole: "name"
                valueRole: "id"
                currentIndex: editor.statusIndex
                onActivated: (value) => editor.statusId = value
            }
            LabeledField {
                id: locationField
                objectName: "locationField"
                Layout.fillWidth: true
                label: "Ort (optional)"
                icon: "location_on_outlined"
            }
            Label {
                text: qsTr("Notizen")
                font.weight: Font.DemiBold
            }
            LabeledArea {
                id: notesField
                objectName: "notesField"
                Layout.fillWidth: true
                label: "Private Notiz (optional)"
                icon: "notes_outlined"
                placeholderText: qsTr("Platz für ausführliche private Notizen …")
                minimumLines: 6
                maximumLines: 10
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    label: "Abbrechen"
                    onClicked: dialog.close()
                }
                DialogConfirmButton {
                    objectName: "saveButton"
                    label: "Speichern"
                    enabled: editor.canSave
                    onClicked: editor.confirm(nameField.text, locationField.text, notesField.text)
                }
            }
        }
    }
}
