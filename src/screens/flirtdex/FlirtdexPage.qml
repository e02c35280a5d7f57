pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The goals list: open goals first, then the reached ones under their
// heading. A tap on a goal edits it; its button deletes it after a question.
// A goal found by the search opens in the edit dialog.
PageFrame {
    id: page
    objectName: "flirtdexPage"

    required property AppShellState shell

    function openDialog(position: int): void {
        const dialog = goalDialog.made() as GoalDialog;
        if (position < 0)
            dialog.openNew();
        else
            dialog.openEdit(flirtdex.goalAt(position));
    }

    title: "Flirtdex"
    subtitle: "Persönliche Ziele – klar, privat und ohne Druck."

    FlirtdexPageState {
        id: flirtdex
        objectName: "flirtdexState"
        active: page.visible
        onMessage: (text) => page.shell.message(text)
        onUndoOffered: (text, action) => undoBar.offerUndo(text, action, flirtdex)
        onMessagesWithdrawn: undoBar.withdraw(flirtdex)
        onGoalOpenRequested: (position) => {
            list.positionViewAtIndex(position, ListView.Contain);
            page.openDialog(position);
        }
        Component.onCompleted: flirtdex.focusOn(page.shell.takeGoalFocus())
    }
    // A search hit opened the page with a goal to edit.
    Connections {
        target: page.shell
        function onGoalFocusRequested(): void {
            flirtdex.focusOn(page.shell.takeGoalFocus());
        }
    }
    ShortMessage {
        id: undoBar
        textName: "flirtdex.message"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            spacing: 12

            FilledButton {
                objectName: "flirtdex.add"
                label: "Ziel erstellen"
                iconName: "add"
                onClicked: page.openDialog(-1)
            }
            OutlinedButton {
                objectName: "flirtdex.categories"
                label: "Kategorien"
                iconName: "category_outlined"
                onClicked: page.shell.openList("flirtdex_categories", "Flirtdex-Kategorien")
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "flirtdex.list"
                anchors.fill: parent
                visible: !flirtdex.busy && !flirtdex.empty
                clip: true
                spacing: 8
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                bottomMargin: 88
                model: flirtdex.goals
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Flirtdex")
                ScrollBar.vertical: ScrollBar {}
                delegate: GoalRow {
                    id: row
                    onEditRequested: page.openDialog(row.index)
                    onDeleteRequested: {
                        const dialog = deleteDialog.made() as DeleteConfirmDialog;
                        dialog.parts = flirtdex.deleteQuestion(row.index);
                        dialog.ask(row.goalId);
                    }
                }
                Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as GoalRow)?.activate(); }
                Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as GoalRow)?.activate(); }
                Keys.onDeletePressed: (list.currentItem as GoalRow)?.askDelete()
            }
            BusyIndicator {
                objectName: "flirtdex.busy"
                anchors.centerIn: parent
                running: flirtdex.busy
                visible: flirtdex.busy
                Accessible.name: qsTr("Wird geladen …")
            }
            EmptyView {
                objectName: "flirtdex.empty"
                anchors.fill: parent
                visible: flirtdex.empty
                icon: "flag_outlined"
                message: "Dein Flirtdex ist bereit für das erste Ziel."
            }
        }
    }

    DialogLoader {
        id: goalDialog
        file: "GoalDialog.qml"
        initial: ({ objectName: "flirtdex.goalDialog" })
    }
    Connections {
        target: goalDialog.item as GoalDialog
        function onMessage(text: string): void {
            page.shell.message(text);
        }
    }
    DialogLoader {
        id: deleteDialog
        file: "DeleteConfirmDialog.qml"
        initial: ({ objectName: "flirtdex.deleteDialog", title: "Flirtdex-Ziel löschen?" })
    }
    Connections {
        target: deleteDialog.item as DeleteConfirmDialog
        function onConfirmed(key: string) { flirtdex.deleteGoal(key); }
    }
}
