pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Ctrl+K: jump to an action. A row closes the palette with its key; a click
// outside closes it with no choice.
AppDialog {
    id: paletteDialog
    objectName: "commandPalette"

    required property var entries

    signal chosen(string key)

    title: "Command Palette"
    preferredWidth: 430
    padding: 12

    onOpened: list.forceActiveFocus()

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 6

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            text: qsTr("Schnell zu einer Aktion springen.")
            color: FlirtdexApp.theme.textMuted
            wrapMode: Text.Wrap
        }
        ListView {
            id: list
            objectName: "paletteList"
            Layout.fillWidth: true
            implicitHeight: contentHeight
            interactive: false
            keyNavigationEnabled: true
            model: paletteDialog.entries
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                objectName: "palette_" + row.modelData.key
                width: ListView.view.width
                highlighted: ListView.isCurrentItem && list.activeFocus
                text: qsTr(row.modelData.label)
                Accessible.name: qsTr(row.modelData.label)
                contentItem: RowLayout {
                    spacing: 14
                    Icon { name: row.modelData.icon; size: 22; color: FlirtdexApp.theme.primary }
                    Label { Layout.fillWidth: true; text: row.text }
                }
                onClicked: {
                    paletteDialog.close();
                    paletteDialog.chosen(row.modelData.key);
                }
                FocusRing {}
            }
            currentIndex: 0
            Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) list.currentItem?.clicked(); }
            Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) list.currentItem?.clicked(); }
        }
    }
}
