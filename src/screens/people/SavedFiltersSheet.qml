pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The saved filters, newest first: a tap takes one over, the bin deletes it
// without asking; either closes the sheet.
PeopleSheet {
    id: sheet
    objectName: "people.savedFiltersSheet"

    required property PeoplePageState people

    function openSheet(): void {
        sheet.people.loadSavedFilters();
        sheet.open();
    }

    title: "Gespeichert"
    onOpened: list.forceActiveFocus()

    Label {
        objectName: "people.noSavedFilters"
        Layout.fillWidth: true
        visible: list.count === 0
        text: qsTr("Noch keine gespeicherten Filter.")
        color: FlirtdexApp.theme.textMuted
    }
    ListView {
        id: list
        objectName: "people.savedFilterList"
        Layout.fillWidth: true
        implicitHeight: list.contentHeight
        visible: list.count > 0
        interactive: false
        keyNavigationEnabled: true
        model: sheet.people.savedFilters
        delegate: ItemDelegate {
            id: row
            required property int index
            required property string name
            required property var model

            readonly property string filterId: row.model.id

            objectName: "people.savedFilter." + row.index
            width: ListView.view.width
            highlighted: ListView.isCurrentItem && list.activeFocus
            text: row.name
            Accessible.name: row.name
            contentItem: RowLayout {
                spacing: 14
                Icon { name: "bookmark"; size: 22; color: FlirtdexApp.theme.primary }
                Label {
                    Layout.fillWidth: true
                    text: row.name
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "people.deleteSavedFilter." + row.index
                    contentItem: Icon { name: "delete_outline"; size: 22; color: FlirtdexApp.theme.textMuted }
                    IconTip { text: "Löschen" }
                    Accessible.name: qsTr("Löschen") + ": " + row.name
                    onClicked: {
                        sheet.people.deleteSavedFilter(row.filterId);
                        sheet.close();
                    }
                    FocusRing {}
                }
            }
            onClicked: {
                sheet.people.useSavedFilter(row.filterId);
                sheet.close();
            }
            Keys.onDeletePressed: {
                sheet.people.deleteSavedFilter(row.filterId);
                sheet.close();
            }
            FocusRing {}
        }
        Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) list.currentItem?.clicked(); }
        Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) list.currentItem?.clicked(); }
    }
}
