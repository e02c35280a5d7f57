pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Flirtdex

// The window's native open-file dialog: it answers the requests of
// FileDialogs, and is built on the first one.
Item {
    id: host

    Connections {
        target: FileDialogs
        function onOpenRequested(title: string, nameFilters: list<string>): void {
            dialogLoader.active = true;
            const dialog = dialogLoader.item as FileDialog;
            dialog.title = qsTr(title);
            dialog.nameFilters = nameFilters;
            dialog.open();
        }
    }
    Loader {
        id: dialogLoader
        active: false
        sourceComponent: FileDialog {
            fileMode: FileDialog.OpenFile
            onAccepted: FileDialogs.answerOpen(selectedFile)
            onRejected: FileDialogs.cancelOpen()
        }
    }
}
