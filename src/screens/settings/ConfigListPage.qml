pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The names of one catalogue table, opened on top of the window: add a name,
// delete a name.
OverlayFrame {
    id: page
    objectName: "configListPage"

    required property AppShellState shell
    required property string table
    // The title is the frame's.

    ConfigListPageState {
        id: list
        objectName: "configListState"
        active: page.visible
        table: page.table
        title: page.title
        onMessage: (text) => messageBar.show(text)
    }

    EmptyView {
        objectName: "configList.empty"
        anchors.fill: parent
        visible: list.rows.count === 0
        icon: "list_alt_outlined"
        message: "Noch keine Einträge vorhanden."
    }
    ListView {
        id: rowList
        objectName: "configList.list"
        anchors.fill: parent
        anchors.margins: 16
        visible: list.rows.count > 0
        clip: true
        bottomMargin: 88
        activeFocusOnTab: true
        model: list.rows
        ScrollBar.vertical: ScrollBar {}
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
    }
    RoundButton {
        objectName: "configList.add"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        radius: 16
        padding: 18
        Material.background: FlirtdexApp.theme.primary
        Accessible.name: qsTr("Hinzufügen")
        contentItem: Row {
            spacing: 8
            Icon { name: "add"; size: 22; color: FlirtdexApp.theme.onPrimary }
            Label { text: qsTr("Hinzufügen"); color: FlirtdexApp.theme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
        }
        onClicked: addDialog.open()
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
    ShortMessage {
        id: messageBar
        textName: "configList.message"
    }
}
