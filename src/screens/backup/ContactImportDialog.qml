pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The cards of a vCard file before they are imported: each with its line and
// why it may be a duplicate; a duplicate is added only when ticked.
AppDialog {
    id: dialog

    required property BackupPageState backup
    property bool accepted: false

    signal confirmed()
    signal cancelled()

    objectName: "backup.contactsDialog"
    title: qsTr("Kontakte importieren?")
    preferredWidth: 560
    onAboutToShow: dialog.accepted = false
    onClosed: if (!dialog.accepted) dialog.cancelled()

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Label {
            objectName: "backup.contactsSummary"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Translated.line(dialog.backup.contactSummary)
        }
        ListView {
            id: cards
            objectName: "backup.contactsList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 320)
            clip: true
            spacing: 4
            model: dialog.backup.contactRows
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Kontakte")
            ScrollBar.vertical: ScrollBar {}
            delegate: RowLayout {
                id: card
                required property int index
                required property var modelData
                width: cards.width
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: Translated.sentence(card.modelData.text)
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: card.modelData.duplicate.length > 0
                        text: qsTr(card.modelData.duplicate)
                        color: FlirtdexApp.theme.textMuted
                    }
                }
                CheckBox {
                    objectName: "backup.contactAdd." + card.index
                    visible: card.modelData.canChoose
                    checked: card.modelData.addAnyway
                    text: qsTr("Trotzdem hinzufügen")
                    Accessible.name: qsTr("Trotzdem hinzufügen")
                    onToggled: dialog.backup.setAddAnyway(card.index, checked)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "backup.contactsCancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "backup.contactsConfirm"
                label: "Importieren"
                onClicked: {
                    dialog.accepted = true;
                    dialog.close();
                    dialog.confirmed();
                }
            }
        }
    }
}
