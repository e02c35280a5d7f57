pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The welcome at the first start of a database; it must be answered.
AppDialog {
    id: dialog
    objectName: "welcomeDialog"

    signal answered(bool yes)

    barrierDismissible: false
    icon: "auto_awesome"
    title: "Willkommen, Kavalor."
    preferredWidth: 520

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18

        // Both paragraphs are one text: the dictionaries translate it whole.
        Label {
            objectName: "welcomeText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Gedächtnis war gestern. Datenbank ist heute.\n\nDeine Daten bleiben ausschließlich lokal auf diesem Gerät. Du kannst jederzeit ein vollständiges Backup erstellen.")
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "welcomeLater"
                label: "Später einrichten"
                onClicked: {
                    dialog.close();
                    dialog.answered(false);
                }
            }
            DialogConfirmButton {
                objectName: "welcomeStart"
                label: "Flirtdex initialisieren"
                onClicked: {
                    dialog.close();
                    dialog.answered(true);
                }
            }
        }
    }
}
