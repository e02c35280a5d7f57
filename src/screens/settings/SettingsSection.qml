pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A titled card of the settings page: icon, title and subtitle, a divider,
// then its rows.
Rectangle {
    id: section

    required property string icon
    required property string title
    required property string subtitle
    default property alias rows: rowColumn.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 8
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr(section.title)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 18
            spacing: 14
            Icon {
                name: section.icon
                size: 26
                color: FlirtdexApp.theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: section.objectName + ".title"
                    Layout.fillWidth: true
                    text: qsTr(section.title)
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.text
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr(section.subtitle)
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: FlirtdexApp.theme.textMuted
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: FlirtdexApp.theme.cardBorder
        }
        ColumnLayout {
            id: rowColumn
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            spacing: 0
        }
    }
}
