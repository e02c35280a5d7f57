pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One line of a list card: icon, title, a smaller line below it, and at the
// right a value or a short bar filled to progress.
RowLayout {
    id: line

    required property string icon
    required property string title
    required property string detail
    required property string trailing
    required property real progress
    property bool showsProgress: false
    property color iconColor: FlirtdexApp.theme.primary

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(line.title) + (line.detail !== "" ? ", " + qsTr(line.detail) : "")
                     + (line.trailing !== "" ? ", " + line.trailing : "")
                     + (line.showsProgress ? ", " + Math.round(line.progress * 100) + " %" : "")

    Rectangle {
        implicitWidth: 36
        implicitHeight: 36
        radius: 18
        color: Qt.alpha(line.iconColor, 0.14)
        Icon {
            anchors.centerIn: parent
            name: line.icon
            size: 20
            color: line.iconColor
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1
        Label {
            objectName: "lineTitle"
            Layout.fillWidth: true
            text: qsTr(line.title)
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Label {
            objectName: "lineDetail"
            Layout.fillWidth: true
            visible: line.detail !== ""
            text: qsTr(line.detail)
            font.pixelSize: 13
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
    }
    Label {
        objectName: "lineTrailing"
        visible: line.trailing !== ""
        text: line.trailing
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
    Rectangle {
        visible: line.showsProgress
        implicitWidth: 72
        implicitHeight: 6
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
