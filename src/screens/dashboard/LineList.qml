pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The lines of a list card from a model with the roles title, detail,
// trailing and progress, or the card's empty text when there are none.
ColumnLayout {
    id: list

    required property var model
    required property int count
    required property string icon
    property string emptyText
    property bool showsProgress: false

    spacing: 12

    Repeater {
        model: list.model
        FigureLineRow {
            Layout.fillWidth: true
            icon: list.icon
            showsProgress: list.showsProgress
        }
    }
    Label {
        objectName: "emptyLine"
        Layout.fillWidth: true
        visible: list.count === 0 && list.emptyText !== ""
        text: qsTr(list.emptyText)
        wrapMode: Text.Wrap
        color: FlirtdexApp.theme.textMuted
    }
}
