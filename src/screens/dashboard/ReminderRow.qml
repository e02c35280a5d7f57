pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One reminder of the dashboard: what is due and when, the way to open the
// person, and the button that dismisses it for this time.
Item {
    id: row

    required property int index
    required property string key
    required property string personId
    required property string name
    required property string text
    required property string value
    required property string when
    required property string whenValue

    readonly property string line: Translated.args(row.text, [row.name, row.value])
    readonly property string whenLine: Translated.filled(row.when, row.whenValue)

    signal opened(string personId)
    signal dismissed(string key)

    objectName: "dashboard.reminder." + row.index
    width: parent ? parent.width : 0
    implicitHeight: Math.max(badge.height, texts.height)
    Accessible.role: Accessible.Button
    Accessible.name: row.line + ", " + row.whenLine
    Accessible.onPressAction: row.opened(row.personId)

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.opened(row.personId)
    }
    Rectangle {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: Qt.alpha(FlirtdexApp.theme.primary, 0.14)
        Icon {
            anchors.centerIn: parent
            name: "notifications_none"
            size: 20
            color: FlirtdexApp.theme.primary
        }
    }
    Column {
        id: texts
        x: badge.width + 12
        width: dismissButton.x - 12 - texts.x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            objectName: "reminderText"
            width: parent.width
            text: row.line
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Text {
            width: parent.width
            text: row.whenLine
            font.pixelSize: 13
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
    }
    RowIconButton {
        id: dismissButton
        objectName: "dashboard.dismiss." + row.index
        x: row.width - dismissButton.width
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        tip: "Für dieses Mal ausblenden"
        onClicked: row.dismissed(row.key)
    }
}
