pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A list of titled free-text entries of the person, newest change first:
// the insiders or the negative events, by the kind of its state.
PageFrame {
    id: tab

    required property PersonDetailState detail
    required property int kind

    title: notes.title
    subtitle: notes.subtitle

    PersonNotesState {
        id: notes
        kind: tab.kind
        personId: tab.detail.personId
        active: tab.visible
        onMessage: (text) => tab.detail.message(text)
        onUndoOffered: (text, action) => tab.detail.relayUndo(notes, text, action)
        onMessagesWithdrawn: tab.detail.undoWithdrawn(notes)
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !notes.loaded
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14
        visible: notes.loaded

        Rectangle {
            objectName: "notes.info"
            Layout.fillWidth: true
            visible: notes.info !== ""
            implicitHeight: infoRow.implicitHeight + 28
            radius: FlirtdexApp.theme.cardRadius
            color: FlirtdexApp.theme.card
            border.width: 1
            border.color: FlirtdexApp.theme.cardBorder
            RowLayout {
                id: infoRow
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Icon { name: "lightbulb_outline"; color: FlirtdexApp.theme.primary }
                Label {
                    Layout.fillWidth: true
                    text: qsTr(notes.info)
                    wrapMode: Text.Wrap
                }
            }
        }
        FilledButton {
            objectName: "notes.add"
            label: notes.addLabel
            iconName: "add"
            onClicked: (noteDialogLoader.made() as PersonNoteDialog).openNew()
        }
        EmptyView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: notes.entries.count === 0
            icon: notes.emptyIcon
            message: notes.emptyText
        }
        ListView {
            objectName: "notes.list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: notes.entries.count > 0
            clip: true
            spacing: 8
            model: notes.entries
            ScrollBar.vertical: ScrollBar {}

            delegate: DetailCard {
                id: entry
                required property int index
                required property string entryId
                required property string title
                required property string content
                width: ListView.view.width

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: notes.entryIcon
                        color: notes.entryIconColor.valid ? notes.entryIconColor : FlirtdexApp.theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            objectName: "noteTitle"
                            Layout.fillWidth: true
                            text: qsTr(entry.title)
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                        }
                        Label {
                            objectName: "noteContent"
                            Layout.fillWidth: true
                            text: qsTr(entry.content)
                            wrapMode: Text.Wrap
                        }
                    }
                    ToolButton {
                        objectName: "notes.edit"
                        contentItem: Icon { name: "edit_outlined"; color: FlirtdexApp.theme.text }
                        IconTip { text: notes.editTip }
                        Accessible.name: qsTr(notes.editHeading)
                        onClicked: (noteDialogLoader.made() as PersonNoteDialog).openEntry(notes.entries.get(entry.index))
                        FocusRing {}
                    }
                    ToolButton {
                        objectName: "notes.delete"
                        contentItem: Icon { name: "delete_outline"; color: FlirtdexApp.theme.text }
                        IconTip { text: notes.deleteTip }
                        Accessible.name: qsTr(notes.deleteHeading)
                        onClicked: deleteDialog.ask(entry.entryId)
                        FocusRing {}
                    }
                }
            }
        }
    }

    DialogLoader {
        id: noteDialogLoader
        file: "PersonNoteDialog.qml"
        initial: ({ notes: notes })
    }
    DeleteConfirmDialog {
        id: deleteDialog
        objectName: "notes.deleteDialog"
        title: notes.deleteHeading
        parts: [notes.deleteText]
        onConfirmed: (key) => notes.remove(key)
    }
}
