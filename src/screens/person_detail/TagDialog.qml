pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// "Tags zuordnen": one tick per tag; each tick is saved at once.
AppDialog {
    id: dialog
    privateContent: true

    required property string personId

    // A short message for the window: a tick that could not be saved.
    signal message(string text)

    objectName: "tagDialog"
    title: "Tags zuordnen"
    preferredWidth: 420

    TagDialogState {
        id: tags
        personId: dialog.personId
        active: dialog.visible
        onMessage: (text) => dialog.message(text)
    }

    ColumnLayout {
        implicitWidth: 360
        width: parent ? parent.width : implicitWidth
        spacing: 8

        Label {
            objectName: "tagDialog.empty"
            Layout.fillWidth: true
            visible: tags.tags.count === 0
            text: qsTr("Lege zuerst in den Einstellungen Tags an.")
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.textMuted
        }
        ListView {
            id: list
            objectName: "tagDialog.list"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 360)
            visible: tags.tags.count > 0
            clip: true
            model: tags.tags
            ScrollBar.vertical: ScrollBar {}
            delegate: CheckDelegate {
                id: tagRow
                required property string tagId
                required property string name
                required property bool assigned
                objectName: "tagDialog.tag." + tagRow.name
                width: ListView.view.width
                text: qsTr(tagRow.name)
                checked: tagRow.assigned
                Accessible.name: qsTr(tagRow.name)
                onToggled: tags.setAssigned(tagRow.tagId, checked)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            DialogConfirmButton {
                objectName: "tagDialog.done"
                label: "Fertig"
                onClicked: dialog.close()
            }
        }
    }
}
