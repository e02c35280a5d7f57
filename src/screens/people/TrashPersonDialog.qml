pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// Asks before a person goes to the trash, naming where it can be brought back.
AppDialog {
    id: dialog
    objectName: "people.trashDialog"

    required property PeoplePageState people
    property string personId
    property string question

    function ask(position: int): void {
        dialog.personId = dialog.people.personIdAt(position);
        dialog.question = dialog.people.trashQuestion(position);
        dialog.open();
    }

    title: "Profil in den Papierkorb verschieben?"
    preferredWidth: 460

    Label {
        objectName: "people.trashQuestion"
        width: parent ? parent.width : implicitWidth
        text: qsTr(dialog.question)
        wrapMode: Text.Wrap
    }

    buttons: [
        TextButton {
            objectName: "people.trashCancel"
            label: "Abbrechen"
            onClicked: dialog.close()
        },
        DialogConfirmButton {
            objectName: "people.trashConfirm"
            label: "Verschieben"
            onClicked: {
                dialog.close();
                dialog.people.moveToTrash(dialog.personId);
            }
        }
    ]
}
