pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The people page: the summary, the tools and the persons, or the search
// results while the window's search text is not blank. A tap on a person
// opens the person's page on top of the window; a goal found without a
// person opens on the goals page.
PageFrame {
    id: page
    objectName: "peoplePage"

    required property AppShellState shell
    // The person the quick edit dialog is open for.
    property string editingId

    function openPerson(personId: string): void {
        page.shell.openOverlay("PersonDetail.qml", { personId: personId });
    }
    function quickEdit(position: int): void {
        page.editingId = people.personIdAt(position);
        quickEditor.openFor(people.personAt(position));
    }

    title: people.title
    subtitle: people.subtitle

    PeoplePageState {
        id: people
        objectName: "peopleState"
        active: page.visible
        query: page.shell.query
        privacy: page.shell.privacy
        onMessage: (text) => messageBar.show(text)
        onUndoOffered: (text, action) => messageBar.showWithAction(text, action)
        onMessagesWithdrawn: messageBar.dismiss()
        Component.onCompleted: people.focusOn(page.shell.takePeopleFocus())
    }
    // A figure elsewhere opened the page with the persons it counted.
    Connections {
        target: page.shell
        function onPeopleFocusRequested(): void {
            people.focusOn(page.shell.takePeopleFocus());
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Rectangle {
            objectName: "people.summary"
            Layout.fillWidth: true
            visible: !people.searching
            implicitHeight: summaryRow.implicitHeight + 28 + (filterLine.visible ? filterLine.implicitHeight + 4 : 0)
            radius: FlirtdexApp.theme.cardRadius
            color: FlirtdexApp.theme.card
            border.width: 1
            border.color: FlirtdexApp.theme.cardBorder

            Label {
                id: filterLine
                objectName: "people.filterText"
                x: 18 + 24 + 12
                y: summaryRow.y + summaryRow.height + 4
                width: parent.width - x - 18
                visible: people.filterParts.length > 0
                text: Translated.line(people.filterParts)
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
            RowLayout {
                id: summaryRow
                x: 18
                y: 14
                width: parent.width - 36
                spacing: 12

                Icon {
                    name: "people_alt_outlined"
                    size: 24
                    color: FlirtdexApp.theme.primary
                }
                Label {
                    objectName: "people.summaryText"
                    Layout.fillWidth: true
                    text: qsTr("%1 von %2 Kontakten angezeigt").arg(people.shownCount).arg(people.totalCount)
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.text
                }
                Label {
                    objectName: "people.totalText"
                    text: qsTr("Gesamt: %1").arg(people.totalCount)
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.text
                }
            }
        }
        PeopleToolRow {
            id: toolRow
            Layout.fillWidth: true
            visible: !people.searching
            people: people
            onFilterRequested: filterSheet.openSheet()
            onSaveRequested: saveDialog.openDialog()
            onSavedRequested: savedSheet.openSheet()
            onAddRequested: page.shell.runPaletteAction("person")
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: personList
                objectName: "people.list"
                anchors.fill: parent
                visible: !people.searching && !people.empty
                clip: true
                spacing: 6
                // The last rows can scroll clear of the window's floating button.
                bottomMargin: 88
                activeFocusOnTab: true
                keyNavigationEnabled: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: people.persons
                Accessible.role: Accessible.List
                Accessible.name: qsTr("%1 von %2 Kontakten angezeigt").arg(people.shownCount).arg(people.totalCount)
                ScrollBar.vertical: ScrollBar {}
                delegate: PersonRow {
                    id: personRow
                    onOpenRequested: page.openPerson(personRow.personId)
                    onEditRequested: page.quickEdit(personRow.index)
                    onTrashRequested: trashDialog.ask(personRow.index)
                }
                // Enter opens the current person, F2 edits it, Delete asks to
                // move it to the trash.
                Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) (personList.currentItem as PersonRow)?.openRequested(); }
                Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) (personList.currentItem as PersonRow)?.openRequested(); }
                Keys.onDeletePressed: (personList.currentItem as PersonRow)?.trashRequested()
                Shortcut {
                    sequences: ["F2"]
                    context: Qt.WindowShortcut
                    enabled: personList.activeFocus
                    onActivated: (personList.currentItem as PersonRow)?.editRequested()
                }
            }
            ListView {
                id: resultList
                objectName: "people.results"
                anchors.fill: parent
                visible: people.searching && !people.empty
                clip: true
                spacing: 6
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                model: people.results
                Accessible.role: Accessible.List
                Accessible.name: qsTr(people.title)
                ScrollBar.vertical: ScrollBar {}
                delegate: SearchResultRow {
                    id: resultRow
                    onOpenRequested: page.shell.openSearchHit(resultRow.personId, resultRow.goalId)
                }
                Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) (resultList.currentItem as SearchResultRow)?.clicked(); }
                Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) (resultList.currentItem as SearchResultRow)?.clicked(); }
            }
            BusyIndicator {
                objectName: "people.busy"
                anchors.centerIn: parent
                running: people.busy
                visible: people.busy
                Accessible.name: qsTr("Wird geladen …")
            }
            EmptyView {
                objectName: "people.empty"
                anchors.fill: parent
                visible: people.empty
                icon: people.emptyIcon
                message: people.emptyText
            }
        }
    }

    DialogLoader {
        id: filterSheet
        file: "FilterSheet.qml"
        initial: ({ people: people })
        function openSheet(): void {
            (filterSheet.made() as FilterSheet).openSheet();
        }
    }
    DialogLoader {
        id: savedSheet
        file: "SavedFiltersSheet.qml"
        initial: ({ people: people })
        function openSheet(): void {
            (savedSheet.made() as SavedFiltersSheet).openSheet();
        }
    }
    DialogLoader {
        id: saveDialog
        file: "SaveFilterDialog.qml"
        initial: ({ people: people })
        function openDialog(): void {
            (saveDialog.made() as SaveFilterDialog).openDialog();
        }
    }
    DialogLoader {
        id: trashDialog
        file: "TrashPersonDialog.qml"
        initial: ({ people: people })
        function ask(position: int): void {
            (trashDialog.made() as TrashPersonDialog).ask(position);
        }
    }
    DialogLoader {
        id: quickEditor
        file: "PersonEditorDialog.qml"
        initial: ({ objectName: "people.quickEditDialog" })
        function openFor(person: var): void {
            (quickEditor.made() as PersonEditorDialog).openFor(person);
        }
    }
    Connections {
        target: quickEditor.item as PersonEditorDialog
        function onAccepted(values: var): void {
            people.quickEdit(page.editingId, values);
        }
        function onMessage(text: string): void {
            messageBar.show(text);
        }
    }
    ShortMessage {
        id: messageBar
        textName: "people.message"
        onActionTriggered: people.undoTrash()
    }
}
