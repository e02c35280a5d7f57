pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A titled card of the ranking profile: an icon in the primary colour, the
// title, and the section's content below, each as wide as the card's inside.
// Plain items placed by bindings: a text laid out in a layout is laid out
// again once the layout knows its width.
Rectangle {
    id: section

    required property string icon
    // A text or a sentence [text, value…] (Translated.sentence).
    required property var title
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 32
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    Column {
        id: column
        x: 16
        y: 16
        width: section.width - 32
        spacing: 10

        Item {
            width: column.width
            height: Math.max(titleIcon.height, titleText.height)
            Icon {
                id: titleIcon
                anchors.verticalCenter: parent.verticalCenter
                name: section.icon
                size: 22
                color: FlirtdexApp.theme.primary
            }
            Text {
                id: titleText
                x: titleIcon.size + 10
                width: parent.width - titleText.x
                anchors.verticalCenter: parent.verticalCenter
                text: Translated.sentence(section.title)
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: titleText.text
            }
        }
        Column {
            id: body
            width: column.width
            spacing: 10
        }
    }
}
