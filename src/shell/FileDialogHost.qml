pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Flirtdex

// The window's native file dialogs: they answer the open and save requests of
// FileDialogs, and each is built on its first request.
Item {
    id: host

    Connections {
        target: FileDialogs
        function onOpenRequested(title: string, nameFilters: list<string>): void {
            openLoader.active = true;
            const dialog = openLoader.item as FileDialog;
            dialog.title = qsTr(title);
            dialog.nameFilters = nameFilters;
            dialog.open();
        }
        function onSaveRequested(title: string, nameFilters: list<string>, suggestedName: string): void {
            saveLoader.active = true;
            const dialog = saveLoader.item as FileDialog;
            dialog.title = qsTr(title);
            dialog.nameFilters = nameFilters;
            dialog.selectedFile = Qt.resolvedUrl(dialog.currentFolder + "/" + suggestedName);
            dialog.open();
        }
    }
    Loader {
        id: openLoader
        active: false
        sourceComponent: FileDialog {
            fileMode: FileDialog.OpenFile
            onAccepted: FileDialogs.answerOpen(selectedFile)
            onRejected: FileDialogs.cancelOpen()
        }
    }
    Loader {
        id: saveLoader
        active: false
        sourceComponent: FileDialog {
            fileMode: FileDialog.SaveFile
            onAccepted: FileDialogs.answerOpen(selectedFile)
            onRejected: FileDialogs.cancelOpen()
        }
    }
}
