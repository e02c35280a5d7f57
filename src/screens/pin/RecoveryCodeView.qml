pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The recovery code of a world that was just encrypted, shown this once:
// "Fertig" only after the user confirmed noting it.
ColumnLayout {
    id: view
    objectName: "pinRecovery"

    required property string code

    signal noted()

    spacing: 14

    onVisibleChanged: notedBox.checked = false

    Label {
        Layout.fillWidth: true
        text: qsTr("Dein Wiederherstellungscode öffnet das Journal, wenn die PIN vergessen ist. Er wird nur jetzt angezeigt: Notiere ihn und bewahre ihn getrennt vom Rechner auf.")
        wrapMode: Text.Wrap
    }
    // The code is its own accessible name: a screen reader reads it out.
    Label {
        objectName: "pinRecoveryCode"
        Layout.fillWidth: true
        text: view.code
        horizontalAlignment: Text.AlignHCenter
        font.family: "monospace"
        font.pixelSize: 18
        Accessible.name: view.code
    }
    Label {
        Layout.fillWidth: true
        text: qsTr("Ohne PIN und ohne Wiederherstellungscode sind die Daten verloren.")
        wrapMode: Text.Wrap
        font.bold: true
    }
    CheckBox {
        id: notedBox
        objectName: "pinRecoveryNoted"
        text: qsTr("Ich habe den Wiederherstellungscode notiert.")
        Accessible.name: qsTr("Ich habe den Wiederherstellungscode notiert.")
    }
    RowLayout {
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        DialogConfirmButton {
            objectName: "pinRecoveryDone"
            label: "Fertig"
            enabled: notedBox.checked
            onClicked: view.noted()
        }
    }
}
