pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One line of a list card: icon, title, a smaller line below it, and at the
// right a value or a short bar filled to progress. Plain items and texts:
// the cards hold many lines.
Item {
    id: line

    required property string icon
    required property string title
    required property string detail
    required property string trailing
    required property real progress
    property bool showsProgress: false
    property color iconColor: FlirtdexApp.theme.primary

    width: parent ? parent.width : 0
    implicitHeight: Math.max(badge.height, texts.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(line.title) + (line.detail !== "" ? ", " + Translated.separated(line.detail) : "")
                     + (line.trailing !== "" ? ", " + line.trailing : "")
                     + (line.showsProgress ? ", " + Math.round(line.progress * 100) + " %" : "")

    Rectangle {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: Qt.alpha(line.iconColor, 0.14)
        Icon {
            anchors.centerIn: parent
            name: line.icon
            size: 20
            color: line.iconColor
        }
    }
    Column {
        id: texts
        x: badge.width + 12
        width: (trailingText.visible ? trailingText.x : bar.visible ? bar.x : line.width + 12) - 12 - texts.x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            objectName: "lineTitle"
            width: parent.width
            text: qsTr(line.title)
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        // The last part (a date, mostly) is never cut: a long name before it
        // is shortened instead.
        Row {
            readonly property int tailAt: line.detail.lastIndexOf(" · ")
            width: parent.width
            visible: line.detail !== ""
            Text {
                objectName: "lineDetail"
                width: Math.min(implicitWidth, parent.width - detailTail.width)
                text: Translated.separated(parent.tailAt < 0 ? line.detail : line.detail.slice(0, parent.tailAt))
                font.pixelSize: 13
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
            Text {
                id: detailTail
                objectName: "lineDetailEnd"
                width: Math.min(implicitWidth, parent.width / 2)
                text: parent.tailAt < 0 ? "" : " · " + Translated.separated(line.detail.slice(parent.tailAt + 3))
                font.pixelSize: 13
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
        }
    }
    Text {
        id: trailingText
        objectName: "lineTrailing"
        x: (bar.visible ? bar.x - 12 : line.width) - trailingText.width
        anchors.verticalCenter: parent.verticalCenter
        visible: line.trailing !== ""
        text: line.trailing
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
    Rectangle {
        id: bar
        x: line.width - bar.width
        anchors.verticalCenter: parent.verticalCenter
        visible: line.showsProgress
        width: 72
        height: 6
        radius: 3
        color: Qt.alpha(FlirtdexApp.theme.primary, 0.18)
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, line.progress))
            height: parent.height
            radius: 3
            color: FlirtdexApp.theme.primary
        }
    }
}
