pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

ApplicationWindow {
    id: window

    required property StoreStatus status

    width: 960
    height: 640
    visible: true
    title: status.title
    Material.theme: Material.Dark
    Material.accent: "#B58CFF"
    color: "#101016"

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        BusyIndicator {
            objectName: "openingIndicator"
            Layout.alignment: Qt.AlignHCenter
            running: !window.status.ready && window.status.error === ""
            visible: running
            Accessible.name: qsTr("Datenbank wird geöffnet")
        }
        Label {
            objectName: "databasePathLabel"
            Layout.alignment: Qt.AlignHCenter
            visible: window.status.ready
            text: qsTr("Datenbank: ") + window.status.databasePath
        }
        Label {
            objectName: "schemaVersionLabel"
            Layout.alignment: Qt.AlignHCenter
            visible: window.status.ready
            text: qsTr("Schema-Version: ") + window.status.schemaVersion
        }
        Label {
            objectName: "errorLabel"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: window.width - 48
            visible: window.status.error !== ""
            wrapMode: Text.Wrap
            color: Material.color(Material.Red, Material.Shade300)
            text: window.status.error
        }
    }
}
