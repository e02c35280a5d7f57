pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A card of the interview analysis: one line per person (with its place) or
// per category (with an icon), the average at the end.
Rectangle {
    id: card

    required property var rows
    required property bool ranked

    implicitHeight: column.implicitHeight + 16
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 0

        Repeater {
            model: card.rows
            RowLayout {
                id: line
                required property var modelData
                Layout.fillWidth: true
                Layout.margins: 8
                spacing: 14
                Accessible.role: Accessible.StaticText
                Accessible.name: (card.ranked ? line.modelData.place + ". " + qsTr(line.modelData.title)
                                              : qsTr(line.modelData.name)) + ", " + line.modelData.trailing

                Rectangle {
                    visible: card.ranked
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: 18
                    color: FlirtdexApp.theme.primaryContainer
                    Label {
                        anchors.centerIn: parent
                        text: card.ranked ? line.modelData.place : ""
                        font.weight: Font.DemiBold
                        color: FlirtdexApp.theme.onPrimaryContainer
                    }
                }
                Icon {
                    visible: !card.ranked
                    name: "auto_awesome_outlined"
                    color: FlirtdexApp.theme.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr(card.ranked ? line.modelData.title : line.modelData.name)
                        elide: Text.ElideRight
                        color: FlirtdexApp.theme.text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: card.ranked
                        text: card.ranked ? line.modelData.subtitleParts.map(part => qsTr(part)).join("") : ""
                        color: FlirtdexApp.theme.textMuted
                        font.pixelSize: 13
                    }
                }
                Label {
                    text: line.modelData.trailing
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.text
                }
            }
        }
    }
}
