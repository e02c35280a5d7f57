pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The lines of a list card from a model with the roles title, detail,
// trailing and progress, or the card's empty text when there are none.
Column {
    id: list

    required property var model
    required property int count
    required property string icon
    property string emptyText
    property bool showsProgress: false

    width: parent ? parent.width : 0
    spacing: 12

    Repeater {
        model: list.model
        FigureLineRow {
            icon: list.icon
            showsProgress: list.showsProgress
        }
    }
    Text {
        objectName: "emptyLine"
        width: parent.width
        visible: list.count === 0 && list.emptyText !== ""
        text: qsTr(list.emptyText)
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: FlirtdexApp.theme.textMuted
    }
}
