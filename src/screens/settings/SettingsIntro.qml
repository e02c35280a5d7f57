pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The card above the sections: what the page is and that changes are saved at once.
Item {
    id: intro

    implicitHeight: Math.max(introIcon.height, texts.height) + 36

    Rectangle {
        anchors.fill: parent
        radius: FlirtdexApp.theme.cardRadius
        color: FlirtdexApp.theme.primaryContainer
        opacity: 0.45
    }
    Icon {
        id: introIcon
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        name: "settings_suggest_outlined"
        size: 32
        color: FlirtdexApp.theme.primary
    }
    Column {
        id: texts
        x: introIcon.x + introIcon.size + 16
        width: intro.width - 18 - texts.x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "settings.introTitle"
            width: parent.width
            text: qsTr("Alles an seinem Platz")
            wrapMode: Text.Wrap
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Text {
            width: parent.width
            text: qsTr("Die Einstellungen sind nach Themen sortiert. Änderungen werden direkt gespeichert.")
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: FlirtdexApp.theme.text
        }
    }
}
