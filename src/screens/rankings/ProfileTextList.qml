pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// Entries of a profile section from a model with the roles title and detail:
// the title in bold (with an icon when given), the detail below; or the
// section's empty text. As wide as its parent.
Column {
    id: list

    required property var model
    required property int count
    property string emptyText
    property string icon

    width: parent ? parent.width : implicitWidth
    spacing: 10

    Repeater {
        model: list.model
        Item {
            id: entry
            required property string title
            required property string detail
            width: list.width
            height: texts.height
            Accessible.role: Accessible.StaticText
            Accessible.name: entry.title + ": " + entry.detail
            Icon {
                id: entryIcon
                visible: list.icon !== ""
                name: list.icon
                size: 20
                color: FlirtdexApp.theme.primary
            }
            Column {
                id: texts
                x: entryIcon.visible ? entryIcon.size + 10 : 0
                width: entry.width - texts.x
                spacing: 2
                Text {
                    width: texts.width
                    text: entry.title
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.text
                }
                Text {
                    width: texts.width
                    text: qsTr(entry.detail)
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.textMuted
                }
            }
        }
    }
    Text {
        width: list.width
        visible: list.count === 0 && list.emptyText !== ""
        text: qsTr(list.emptyText)
        font.pixelSize: 14
        wrapMode: Text.Wrap
        color: FlirtdexApp.theme.textMuted
    }
}
