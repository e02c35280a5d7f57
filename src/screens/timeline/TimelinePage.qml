pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The timeline: the filter card, then the events in year groups. A tap on
// an event opens its page on top of the window; its buttons edit it in the
// event dialog or delete it after a question.
PageFrame {
    id: page
    objectName: "timelinePage"

    required property AppShellState shell
    // Which bound the date picker is open for.
    property bool pickingTo

    function openEvent(position: int): void {
        page.shell.openOverlay("TimelineDetailPage.qml", { event: timeline.eventAt(position) });
    }
    function editEvent(position: int): void {
        (eventDialog.made() as EventDialog).openEdit(timeline.eventAt(position));
    }
    function pickDate(toDate: bool): void {
        page.pickingTo = toDate;
        const dialog = datePicker.made() as DatePickerDialog;
        timeline.preparePicker(dialog.picker, toDate);
        dialog.open();
    }

    title: "Timeline"
    subtitle: "Deine Begegnungen und besonderen Momente – nach Jahren sortiert."

    TimelinePageState {
        id: timeline
        objectName: "timelineState"
        active: page.visible
        onMessage: (text) => page.shell.message(text)
        onUndoOffered: (text, action) => undoBar.offerUndo(text, action, timeline)
        onMessagesWithdrawn: undoBar.withdraw(timeline)
    }
    ShortMessage {
        id: undoBar
        textName: "timeline.message"
    }

    // The filter card scrolls away with the events, so a low window still
    // shows more than a few of them: it lies in the list's content, in the
    // room the top margin keeps above the first row. (A list's header would
    // be built outside this file's bound context.)
    ListView {
        id: list
        objectName: "timeline.list"
        anchors.fill: parent
        topMargin: filterCard.implicitHeight + 12
        // The card's texts find their height after the list has placed its
        // start: a list still at its head follows the card's new height.
        onTopMarginChanged: if (!moving && contentY <= originY) contentY = originY - topMargin
        visible: !timeline.busy && !timeline.empty
        TimelineFilterCard {
            id: filterCard
            parent: list.contentItem
            y: list.originY - list.topMargin
            width: list.width
            timeline: timeline
            onDateRequested: (toDate) => page.pickDate(toDate)
        }
        clip: true
        spacing: 4
        activeFocusOnTab: true
        keyNavigationEnabled: true
        // A new filter or order shows other events in the same rows: the
        // rows are kept and given the new events, not built again.
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: 88
        model: timeline.entries
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Timeline")
        ScrollBar.vertical: ScrollBar {}
        delegate: TimelineRow {
            id: row
            onToggleRequested: timeline.toggleYear(row.year)
            onOpenRequested: page.openEvent(row.index)
            onEditRequested: page.editEvent(row.index)
            onDeleteRequested: (deleteDialog.made() as DeleteConfirmDialog).ask(row.eventId)
        }
        // Enter opens the current event or opens and closes the current year
        // group; Delete asks to delete the current event.
        Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) page.activate(list.currentItem as TimelineRow); }
        Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) page.activate(list.currentItem as TimelineRow); }
        Keys.onDeletePressed: {
            const row = list.currentItem as TimelineRow;
            if (row && !row.header)
                row.deleteRequested();
        }
    }
    function activate(row: TimelineRow): void {
        if (!row)
            return;
        if (row.header)
            row.toggleRequested();
        else
            row.openRequested();
    }

    BusyIndicator {
        objectName: "timeline.busy"
        anchors.centerIn: parent
        running: timeline.busy
        visible: timeline.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "timeline.empty"
        anchors.fill: parent
        visible: timeline.empty
        icon: "timeline"
        message: "Noch keine Ereignisse vorhanden."
    }

    DialogLoader {
        id: eventDialog
        file: "EventDialog.qml"
        initial: ({ objectName: "timeline.eventDialog" })
    }
    Connections {
        target: eventDialog.item as EventDialog
        function onMessage(text: string): void {
            page.shell.message(text);
        }
    }
    DialogLoader {
        id: datePicker
        file: "DatePickerDialog.qml"
        initial: ({ objectName: "timeline.datePicker" })
    }
    Connections {
        target: datePicker.item as DatePickerDialog
        function onPicked(): void {
            timeline.pickDate((datePicker.item as DatePickerDialog).picker, page.pickingTo);
        }
    }
    DialogLoader {
        id: deleteDialog
        file: "DeleteConfirmDialog.qml"
        initial: ({
            objectName: "timeline.deleteDialog",
            title: "Ereignis löschen?",
            parts: ["Der Timeline-Eintrag wird dauerhaft entfernt."]
        })
    }
    Connections {
        target: deleteDialog.item as DeleteConfirmDialog
        function onConfirmed(key: string) { timeline.deleteEvent(key); }
    }
}
