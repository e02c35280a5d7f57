pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Flirtdex

// The window's file dialogs: they answer the open and save requests of
// FileDialogs. Qt shows the platform's own dialog where there is one
// (Windows, a desktop with a platform theme) and its Qt Quick dialog
// elsewhere; either way the answer or the cancel reaches FileDialogs, so the
// page that asked is never left waiting.
Item {
    id: host

    Connections {
        target: FileDialogs
        function onOpenRequested(title: string, nameFilters: list<string>): void {
            openDialog.title = qsTr(title);
            openDialog.nameFilters = nameFilters;
            openDialog.open();
        }
        function onSaveRequested(title: string, nameFilters: list<string>, suggestedName: string): void {
            saveDialog.title = qsTr(title);
            saveDialog.nameFilters = nameFilters;
            saveDialog.selectedFile = Qt.resolvedUrl(saveDialog.currentFolder + "/" + suggestedName);
            saveDialog.open();
        }
    }
    // Qt builds a dialog's window or popup when it first opens.
    FileDialog {
        id: openDialog
        objectName: "fileDialogs.open"
        fileMode: FileDialog.OpenFile
        acceptLabel: qsTr("Öffnen")
        rejectLabel: qsTr("Abbrechen")
        onAccepted: FileDialogs.answerOpen(openDialog.selectedFile)
        onRejected: FileDialogs.cancelOpen()
    }
    FileDialog {
        id: saveDialog
        objectName: "fileDialogs.save"
        fileMode: FileDialog.SaveFile
        acceptLabel: qsTr("Speichern")
        rejectLabel: qsTr("Abbrechen")
        onAccepted: FileDialogs.answerOpen(saveDialog.selectedFile)
        onRejected: FileDialogs.cancelOpen()
    }
}
