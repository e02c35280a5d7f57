pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The person's events, newest first, with the way to add, edit and delete them.
PageFrame {
    id: tab

    required property PersonDetailState detail

    objectName: "personDetail.timeline"
    title: "Ereignisse"
    subtitle: "Chronologisch und privat."

    PersonTimelineState {
        id: timeline
        personId: tab.detail.personId
        active: tab.visible
        onMessage: (text) => tab.detail.message(text)
        onUndoOffered: (text, action) => tab.detail.relayUndo(timeline, text, action)
        onMessagesWithdrawn: tab.detail.undoWithdrawn(timeline)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        FilledButton {
            objectName: "personDetail.addEvent"
            label: "Ereignis hinzufügen"
            iconName: "add"
            onClicked: {
                eventDialogLoader.source = "EventDialog.qml";
                (eventDialogLoader.item as EventDialog).openNew(tab.detail.personId);
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: !timeline.loaded
            running: visible
        }
        EmptyView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: timeline.loaded && timeline.events.count === 0
            icon: "timeline"
            message: "Noch kein Ereignis dokumentiert."
        }
        ListView {
            id: list
            objectName: "personDetail.eventList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: timeline.events.count > 0
            clip: true
            spacing: 8
            model: timeline.events
            ScrollBar.vertical: ScrollBar {}

            delegate: DetailCard {
                id: row
                required property int index
                required property string eventId
                required property string title
                required property var summary
                required property var description
                width: ListView.view.width

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "event"
                        color: FlirtdexApp.theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            objectName: "eventTitle"
                            Layout.fillWidth: true
                            text: qsTr(row.title)
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "eventSummary"
                            Layout.fillWidth: true
                            text: row.summary.map(part => qsTr(part)).join("")
                            wrapMode: Text.Wrap
                            color: FlirtdexApp.theme.textMuted
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.description ? qsTr(row.description) : ""
                            wrapMode: Text.Wrap
                        }
                    }
                    ToolButton {
                        objectName: "personDetail.editEvent"
                        contentItem: Icon { name: "edit_outlined"; color: FlirtdexApp.theme.text }
                        IconTip { text: "Ereignis bearbeiten" }
                        Accessible.name: qsTr("Ereignis bearbeiten")
                        onClicked: {
                            eventDialogLoader.source = "EventDialog.qml";
                            (eventDialogLoader.item as EventDialog).openEdit(timeline.events.get(row.index));
                        }
                        FocusRing {}
                    }
                    ToolButton {
                        objectName: "personDetail.deleteEvent"
                        contentItem: Icon { name: "delete_outline"; color: FlirtdexApp.theme.text }
                        IconTip { text: "Ereignis löschen" }
                        Accessible.name: qsTr("Ereignis löschen")
                        onClicked: deleteDialog.ask(row.eventId)
                        FocusRing {}
                    }
                }
            }
        }
    }

    // The event dialog is built on first use: most visits only read.
    Loader {
        id: eventDialogLoader
    }
    Connections {
        target: eventDialogLoader.item as EventDialog
        function onMessage(text: string): void {
            tab.detail.message(text);
        }
    }
    DeleteConfirmDialog {
        id: deleteDialog
        objectName: "personDetail.deleteEventDialog"
        title: "Ereignis löschen?"
        parts: ["Der Timeline-Eintrag wird dauerhaft entfernt und nicht mehr auf dem Dashboard gezählt."]
        onConfirmed: (key) => timeline.deleteEvent(key)
    }
}
