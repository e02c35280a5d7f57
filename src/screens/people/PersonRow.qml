pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One person of the list: a card with the picture or initial, the title, the
// status and score line, and the buttons for quick edit and the trash. The
// model composes every text; this file lays them out.
Item {
    id: row

    required property int index
    required property string personId
    required property string title
    required property string initial
    required property string picture
    required property var detailParts
    required property string contactText
    required property string contactValue

    readonly property string detailLine: row.detailParts.map(part => qsTr(part)).join("")
    readonly property string contactLine: Translated.filled(row.contactText, row.contactValue)
    // The list has the keyboard focus, not the row: the current row shows it.
    readonly property bool highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus

    signal openRequested()
    signal editRequested()
    signal trashRequested()

    objectName: "people.row." + row.index
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(texts.implicitHeight, 44) + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: qsTr(row.title) + ", " + row.detailLine + (row.contactLine === "" ? "" : ", " + row.contactLine)
    Accessible.onPressAction: row.openRequested()

    Rectangle {
        anchors.fill: parent
        radius: FlirtdexApp.theme.cardRadius
        color: area.pressed ? FlirtdexApp.theme.primaryContainer
                            : area.containsMouse || row.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
        border.width: 1
        border.color: row.highlighted ? FlirtdexApp.theme.focusRing : FlirtdexApp.theme.cardBorder
    }
    // Plain items and texts rather than a styled delegate and layouts: the
    // list builds one row per visible person. The content lies inside the
    // mouse area, so the row stays hovered over its buttons.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.openRequested()

        Rectangle {
            id: avatarCircle
            objectName: "people.avatar"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: FlirtdexApp.theme.primaryContainer

            AvatarImage {
                id: avatar
                anchors.fill: parent
                source: row.picture
            }
            Text {
                objectName: "people.initial"
                anchors.centerIn: parent
                visible: !avatar.ready
                text: row.initial
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.onPrimaryContainer
            }
        }
        Column {
            id: texts
            x: avatarCircle.x + avatarCircle.width + 14
            width: editButton.x - 14 - texts.x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "people.title"
                width: parent.width
                text: qsTr(row.title)
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Text {
                objectName: "people.detail"
                width: parent.width
                text: row.detailLine
                elide: Text.ElideRight
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
            Text {
                objectName: "people.contact"
                width: parent.width
                visible: row.contactLine !== ""
                text: row.contactLine
                elide: Text.ElideRight
                font.pixelSize: 13
                color: FlirtdexApp.theme.textMuted
            }
        }
        RowIconButton {
            id: editButton
            objectName: "people.edit." + row.index
            x: trashButton.x - 14 - editButton.width
            anchors.verticalCenter: parent.verticalCenter
            iconName: "edit_outlined"
            tip: "Grunddaten bearbeiten"
            onClicked: row.editRequested()
        }
        RowIconButton {
            id: trashButton
            objectName: "people.trash." + row.index
            x: row.width - 8 - trashButton.width
            anchors.verticalCenter: parent.verticalCenter
            iconName: "delete_outline"
            tip: "In Papierkorb verschieben"
            onClicked: row.trashRequested()
        }
    }
}
