pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The content of a link row: an icon, a title with a wrapping line below it,
// and an arrow at the end. Plain items placed by bindings: the line wraps at
// a width known while it is built, so it is laid out once.
Item {
    id: content

    required property string icon
    required property string title
    required property string detail

    implicitHeight: Math.max(linkIcon.height, linkTexts.height)

    Icon {
        id: linkIcon
        anchors.verticalCenter: parent.verticalCenter
        name: content.icon
        size: 30
        color: FlirtdexApp.theme.primary
    }
    Column {
        id: linkTexts
        x: linkIcon.size + 14
        width: content.width - linkTexts.x - linkArrow.size - 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: linkTexts.width
            text: qsTr(content.title)
            font.pixelSize: 17
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Text {
            width: linkTexts.width
            text: qsTr(content.detail)
            font.pixelSize: 14
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.textMuted
        }
    }
    Icon {
        id: linkArrow
        x: content.width - linkArrow.size
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 26
        color: FlirtdexApp.theme.textMuted
    }
}
