pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Entries of a profile section from a model with the roles title and detail:
// the title in bold (with an icon when given), the detail below; or the
// section's empty text.
ColumnLayout {
    id: list

    required property var model
    required property int count
    property string emptyText
    property string icon

    spacing: 10

    Repeater {
        model: list.model
        RowLayout {
            id: entry
            required property string title
            required property string detail
            Layout.fillWidth: true
            spacing: 10
            Accessible.role: Accessible.StaticText
            Accessible.name: entry.title + ": " + entry.detail
            Icon {
                Layout.alignment: Qt.AlignTop
                visible: list.icon !== ""
                name: list.icon
                size: 20
                color: FlirtdexApp.theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: entry.title
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.text
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr(entry.detail)
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.textMuted
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        visible: list.count === 0 && list.emptyText !== ""
        text: qsTr(list.emptyText)
        wrapMode: Text.Wrap
        color: FlirtdexApp.theme.textMuted
    }
}
