pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A block of the backup page: heading (with an icon when given), a text and
// its action below. A plain block has no card around it.
Rectangle {
    id: card

    property string icon
    required property string heading
    required property string text
    property bool plain: false
    default property alias actions: actionRow.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + (card.plain ? 8 : 40)
    radius: FlirtdexApp.theme.cardRadius
    color: card.plain ? "transparent" : FlirtdexApp.theme.card
    border.width: card.plain ? 0 : 1
    border.color: FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: card.plain ? 4 : 20
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                visible: card.icon !== ""
                name: card.icon
                size: 26
                color: FlirtdexApp.theme.primary
            }
            Label {
                Layout.fillWidth: true
                text: qsTr(card.heading)
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr(card.text)
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.textMuted
        }
        Flow {
            id: actionRow
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8
        }
    }
}
