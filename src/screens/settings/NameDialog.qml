pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Asks for one name: a field with the focus, "Abbrechen" and a confirm button
// (Enter). The caller decides what a blank name means.
AppDialog {
    id: dialog

    property string fieldLabel: "Name"
    property string confirmLabel: "Hinzufügen"

    signal confirmed(string name)

    width: Math.min(440, parent ? parent.width - 32 : 440)
    onOpened: {
        nameField.text = "";
        nameField.forceActiveFocus();
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18

        LabeledField {
            id: nameField
            objectName: dialog.objectName + ".name"
            Layout.fillWidth: true
            label: dialog.fieldLabel
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: dialog.objectName + ".cancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: dialog.objectName + ".confirm"
                label: dialog.confirmLabel
                onClicked: {
                    dialog.close();
                    dialog.confirmed(nameField.text);
                }
            }
        }
    }
}
