pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The frame of every page: title, subtitle and the page's body below them.
Item {
    id: frame

    required property string title
    property string subtitle
    default property alias body: bodyArea.data

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 0

        Label {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: qsTr(frame.title)
            font.pixelSize: 32
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Label {
            objectName: "pageSubtitle"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: frame.subtitle !== ""
            text: qsTr(frame.subtitle)
            font.pixelSize: 15
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.textMuted
        }
        Item {
            id: bodyArea
            Layout.topMargin: 24
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
