pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The card above the sections: what the page is and that changes are saved at once.
Item {
    id: intro

    implicitHeight: introRow.implicitHeight + 36

    Rectangle {
        anchors.fill: parent
        radius: FlirtdexApp.theme.cardRadius
        color: FlirtdexApp.theme.primaryContainer
        opacity: 0.45
    }
    RowLayout {
        id: introRow
        anchors.fill: parent
        anchors.margins: 18
        spacing: 16
        Icon {
            name: "settings_suggest_outlined"
            size: 32
            color: FlirtdexApp.theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "settings.introTitle"
                Layout.fillWidth: true
                text: qsTr("Alles an seinem Platz")
                wrapMode: Text.Wrap
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Die Einstellungen sind nach Themen sortiert. Änderungen werden direkt gespeichert.")
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.text
            }
        }
    }
}
