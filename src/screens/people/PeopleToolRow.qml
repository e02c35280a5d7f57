pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The tools above the list: filter, sort order, saving and loading filters,
// resetting an active filter, and a new person. One line from 900 px on;
// below, the saving and loading tools move to a second line.
GridLayout {
    id: tools

    required property PeoplePageState people

    signal filterRequested()
    signal saveRequested()
    signal savedRequested()
    signal addRequested()

    columns: tools.width >= 900 ? 2 : 1
    columnSpacing: 12
    rowSpacing: 10

    RowLayout {
        spacing: 12

        OutlinedButton {
            id: filterButton
            objectName: "people.filterButton"
            label: tools.people.filterLabel
            iconName: "filter_list"
            highlighted: tools.people.filterActive
            onClicked: tools.filterRequested()
        }
        ComboBox {
            id: sortChoice
            objectName: "people.sortChoice"
            implicitContentWidthPolicy: ComboBox.WidestTextWhenCompleted
            font.pixelSize: 14
            model: tools.people.sortChoices
            textRole: "label"
            valueRole: "value"
            currentIndex: tools.people.sortIndex
            displayText: qsTr(sortChoice.currentText)
            flat: true
            leftPadding: 40
            Accessible.name: qsTr("Sortierung") + ": " + qsTr(sortChoice.currentText)
            ToolTip.visible: sortChoice.hovered && !sortChoice.popup.visible
            ToolTip.delay: 400
            ToolTip.text: qsTr("Sortierung")
            background: Item {
                implicitHeight: 40
                Icon {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sort"
                    size: 20
                    color: FlirtdexApp.theme.primary
                }
            }
            delegate: MenuItem {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view ? ListView.view.width : implicitWidth
                text: qsTr(entry.modelData.label)
                highlighted: sortChoice.highlightedIndex === entry.index
            }
            onActivated: tools.people.sortMode = sortChoice.currentValue
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        OutlinedButton {
            objectName: "people.saveFilterButton"
            label: "Speichern"
            iconName: "bookmark_add_outlined"
            onClicked: tools.saveRequested()
        }
        OutlinedButton {
            objectName: "people.savedFiltersButton"
            label: "Gespeichert"
            iconName: "bookmarks_outlined"
            onClicked: tools.savedRequested()
        }
        TextButton {
            objectName: "people.resetButton"
            visible: tools.people.filterActive
            label: "Zurücksetzen"
            onClicked: tools.people.resetFilter()
        }
        Item { Layout.fillWidth: true }
        OutlinedButton {
            objectName: "people.addPersonButton"
            label: "Person hinzufügen"
            iconName: "person_add"
            onClicked: tools.addRequested()
        }
    }
}
