pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The persons in the trash, opened on top of the window: restore one, or
// delete it for good after a question.
OverlayFrame {
    id: page
    objectName: "trashPage"

    required property AppShellState shell

    title: "Papierkorb"

    TrashPageState {
        id: trash
        objectName: "trashState"
        active: page.visible
        onMessage: (text) => messageBar.show(text)
    }

    EmptyView {
        objectName: "trash.empty"
        anchors.fill: parent
        visible: trash.persons.count === 0
        icon: "delete_sweep_outlined"
        message: "Der Papierkorb ist leer."
    }
    ListView {
        objectName: "trash.list"
        anchors.fill: parent
        anchors.margins: 16
        visible: trash.persons.count > 0
        clip: true
        model: trash.persons
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: person
            required property int index
            required property string personId
            required property string title
            required property string deletedText
            objectName: "trash.row." + person.index
            width: ListView.view.width
            implicitHeight: personRow.implicitHeight + 16
            Accessible.name: person.title
            RowLayout {
                id: personRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 14
                Icon { name: "person_off_outlined"; size: 22; color: FlirtdexApp.theme.textMuted }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { objectName: "trash.title." + person.index; Layout.fillWidth: true; text: person.title; elide: Text.ElideRight; color: FlirtdexApp.theme.text }
                    Label { Layout.fillWidth: true; text: qsTr(person.deletedText); font.pixelSize: 12; color: FlirtdexApp.theme.textMuted }
                }
                ToolButton {
                    id: restoreButton
                    objectName: "trash.restore." + person.index
                    Accessible.name: qsTr("Wiederherstellen") + ": " + person.title
                    IconTip { text: "Wiederherstellen" }
                    contentItem: Icon { name: "restore"; size: 22; color: FlirtdexApp.theme.primary }
                    onClicked: trash.restore(person.personId)
                    FocusRing {}
                }
                ToolButton {
                    id: purgeButton
                    objectName: "trash.purge." + person.index
                    Accessible.name: qsTr("Endgültig löschen") + ": " + person.title
                    IconTip { text: "Endgültig löschen" }
                    contentItem: Icon { name: "delete_forever"; size: 22; color: FlirtdexApp.theme.error }
                    onClicked: purgeDialog.ask(person.personId)
                    FocusRing {}
                }
            }
        }
    }
    AppDialog {
        id: purgeDialog
        objectName: "trash.purgeDialog"
        property string personId
        function ask(personId: string): void {
            purgeDialog.personId = personId;
            purgeDialog.open();
        }
        title: "Endgültig löschen?"
        onClosed: page.forceActiveFocus()
        preferredWidth: 460
        ColumnLayout {
            width: parent ? parent.width : implicitWidth
            spacing: 18
            Label {
                Layout.fillWidth: true
                text: qsTr("Dieses Profil und seine Daten können danach nicht wiederhergestellt werden.")
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "trash.purgeCancel"
                    label: "Abbrechen"
                    onClicked: purgeDialog.close()
                }
                DialogConfirmButton {
                    objectName: "trash.purgeConfirm"
                    label: "Endgültig löschen"
                    onClicked: {
                        purgeDialog.close();
                        trash.purge(purgeDialog.personId);
                    }
                }
            }
        }
    }
    ShortMessage {
        id: messageBar
        textName: "trash.message"
    }
}
