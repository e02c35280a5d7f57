pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One person of the list: a card with the picture or initial, the title, the
// status and score line, and the buttons for quick edit and the trash. The
// model composes every text; this file lays them out.
ItemDelegate {
    id: row

    required property int index
    required property string personId
    required property string title
    required property string initial
    required property string picture
    required property var detailParts

    readonly property string detailLine: row.detailParts.map(part => qsTr(part)).join("")

    signal openRequested()
    signal editRequested()
    signal trashRequested()

    objectName: "people.row." + row.index
    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: ListView.isCurrentItem && ListView.view.activeFocus
    focusPolicy: Qt.NoFocus
    padding: 12
    leftPadding: 16
    rightPadding: 8
    text: qsTr(row.title)
    Accessible.name: qsTr(row.title) + ", " + row.detailLine

    background: Rectangle {
        radius: FlirtdexApp.theme.cardRadius
        color: row.down ? FlirtdexApp.theme.primaryContainer
                        : row.hovered || row.highlighted ? FlirtdexApp.theme.field : FlirtdexApp.theme.card
        border.width: 1
        border.color: row.highlighted ? FlirtdexApp.theme.fieldFocus : FlirtdexApp.theme.cardBorder
    }

    // The avatar is named so the initial can give way to it; a delegate is
    // built when shown, so the content need not be deferred.
    // qmllint disable deferred-property-id
    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            objectName: "people.avatar"
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: FlirtdexApp.theme.primaryContainer

            AvatarImage {
                id: avatar
                anchors.fill: parent
                source: row.picture
            }
            Label {
                objectName: "people.initial"
                anchors.centerIn: parent
                visible: !avatar.ready
                text: row.initial
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.onPrimaryContainer
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "people.title"
                Layout.fillWidth: true
                text: row.text
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Label {
                objectName: "people.detail"
                Layout.fillWidth: true
                text: row.detailLine
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
        }
        RowIconButton {
            objectName: "people.edit." + row.index
            iconName: "edit_outlined"
            tip: "Grunddaten bearbeiten"
            onClicked: row.editRequested()
        }
        RowIconButton {
            objectName: "people.trash." + row.index
            iconName: "delete_outline"
            tip: "In Papierkorb verschieben"
            onClicked: row.trashRequested()
        }
    }

    onClicked: row.openRequested()
}
