pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The frame of every page: title, subtitle and the page's body below them.
// Placed by bindings, not a layout or anchors: a layout arranges its items,
// and anchors apply, only once the item is complete, which is after its
// content has laid out its texts. Bound widths are known while the page is
// built, so each text is laid out once, at its final width.
Item {
    id: frame

    required property string title
    property string subtitle
    default property alias body: bodyArea.data

    Text {
        id: titleText
        objectName: "pageTitle"
        x: 28
        y: 28
        width: frame.width - 56
        text: qsTr(frame.title)
        font.pixelSize: 32
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        color: FlirtdexApp.theme.text
        Accessible.role: Accessible.Heading
        Accessible.name: titleText.text
    }
    Text {
        id: subtitleText
        objectName: "pageSubtitle"
        x: 28
        y: titleText.y + titleText.height + 6
        width: frame.width - 56
        visible: frame.subtitle !== ""
        text: qsTr(frame.subtitle)
        font.pixelSize: 15
        wrapMode: Text.Wrap
        color: FlirtdexApp.theme.textMuted
    }
    Item {
        id: bodyArea
        x: 28
        y: (subtitleText.visible ? subtitleText.y + subtitleText.height : titleText.y + titleText.height) + 24
        width: frame.width - 56
        height: frame.height - 28 - bodyArea.y
    }
}
