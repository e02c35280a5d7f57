pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// What the PIN dialogs of the settings share: the fields (form), "Abbrechen"
// and the confirm button below them, and the short message they report
// through. Content after the form (after) shows while the form is hidden.
AppDialog {
    id: dialog

    property alias form: fieldColumn.data
    property alias after: afterColumn.data
    property bool formShown: true
    property string confirmLabel
    property string confirmName
    property bool confirmEnabled: true

    signal message(string text)
    signal confirmed()

    // The dialog takes its size from its first child: form and what follows
    // it sit in one.
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            visible: dialog.formShown

            ColumnLayout {
                id: fieldColumn
                Layout.fillWidth: true
                spacing: 14
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton {
                    label: "Abbrechen"
                    onClicked: dialog.close()
                }
                DialogConfirmButton {
                    objectName: dialog.confirmName
                    label: dialog.confirmLabel
                    enabled: dialog.confirmEnabled
                    onClicked: dialog.confirmed()
                }
            }
        }
        ColumnLayout {
            id: afterColumn
            Layout.fillWidth: true
            visible: !dialog.formShown
        }
    }
}
