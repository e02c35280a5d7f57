pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The names of one catalogue table, opened on top of the window: add a name,
// delete a name.
ListOverlayPage {
    id: page
    objectName: "configListPage"

    required property string table
    // The title is the frame's.

    namePrefix: "configList"
    model: list.rows
    listFocusOnTab: true
    emptyIcon: "list_alt_outlined"
    emptyMessage: "Noch keine Einträge vorhanden."
    onAddRequested: addDialog.open()

    ConfigListPageState {
        id: list
        objectName: "configListState"
        active: page.visible
        table: page.table
        title: page.title
        onMessage: (text) => page.showMessage(text)
    }

    delegate: ItemDelegate {
        id: entry
        required property int index
        required property string name
        required property var id
        objectName: "configList.row." + entry.index
        width: ListView.view.width
        text: qsTr(entry.name)
        focusPolicy: Qt.NoFocus
        Accessible.name: qsTr(entry.name)
        contentItem: RowLayout {
            spacing: 14
            Icon { name: "label_outline"; size: 22; color: FlirtdexApp.theme.textMuted }
            Label {
                Layout.fillWidth: true
                text: qsTr(entry.name)
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            ToolButton {
                objectName: "configList.delete." + entry.index
                Accessible.name: qsTr("Löschen") + ": " + qsTr(entry.name)
                contentItem: Icon { name: "delete_outline"; size: 22; color: FlirtdexApp.theme.textMuted }
                onClicked: list.remove(String(entry.id))
                FocusRing {}
            }
        }
        FocusRing {}
    }
    NameDialog {
        id: addDialog
        objectName: "configList.addDialog"
        title: list.addTitle
        confirmLabel: "Speichern"
        onConfirmed: (name) => list.add(name)
        // Escape goes on closing the page once the dialog is gone.
        onClosed: page.forceActiveFocus()
    }
}
