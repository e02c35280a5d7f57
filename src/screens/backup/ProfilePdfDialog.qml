pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The person whose profile the export writes as a printable PDF, with the
// note that the file is not encrypted.
AppDialog {
    id: dialog

    required property BackupPageState backup
    property bool accepted: false

    signal confirmed(int position)
    signal cancelled()

    objectName: "backup.profileDialog"
    title: qsTr("Profil als PDF exportieren?")
    preferredWidth: 480
    onAboutToShow: {
        dialog.accepted = false;
        person.currentIndex = 0;
    }
    onClosed: if (!dialog.accepted) dialog.cancelled()

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        LabeledChoice {
            id: person
            objectName: "backup.profilePerson"
            Layout.fillWidth: true
            label: "Person"
            icon: "person_outline"
            model: dialog.backup.profileChoices
            textRole: "name"
            valueRole: "id"
        }
        Label {
            objectName: "backup.profileText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Das PDF enthält Bild, Status, Ort, Score, Bewertungen, Notizen und Timeline der Person. Es ist nicht verschlüsselt: Bewahre es sicher auf.")
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "backup.profileCancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "backup.profileConfirm"
                label: "Exportieren"
                onClicked: {
                    dialog.accepted = true;
                    dialog.close();
                    dialog.confirmed(person.currentIndex);
                }
            }
        }
    }
}
