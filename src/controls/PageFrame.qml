pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The frame of every page: title, subtitle and the page's body below them.
// Laid out by anchors, not a layout: a width bound through anchors is
// known while the page is built, so the texts in it are laid out once, at
// their final width, rather than at none and again when a layout arranges
// them.
Item {
    id: frame

    required property string title
    property string subtitle
    default property alias body: bodyArea.data

    Text {
        id: titleText
        objectName: "pageTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 28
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
        anchors.left: titleText.left
        anchors.right: titleText.right
        anchors.top: titleText.bottom
        anchors.topMargin: 6
        visible: frame.subtitle !== ""
        text: qsTr(frame.subtitle)
        font.pixelSize: 15
        wrapMode: Text.Wrap
        color: FlirtdexApp.theme.textMuted
    }
    Item {
        id: bodyArea
        anchors.left: titleText.left
        anchors.right: titleText.right
        anchors.top: subtitleText.visible ? subtitleText.bottom : titleText.bottom
        anchors.topMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
    }
}
