pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A quick-check item: icon, value and a small caption; a warning shows its
// icon in the error colour.
Rectangle {
    id: item

    required property string icon
    required property string value
    required property string caption
    // The people list's filter for the persons this figure counts; empty
    // when the figure counts something else.
    required property string people

    signal opened(string people)

    objectName: item.people === "" ? "" : "figure." + item.people
    required property bool warning

    readonly property color tint: item.warning ? FlirtdexApp.theme.error : FlirtdexApp.theme.primary

    implicitWidth: 176
    implicitHeight: 64
    radius: 14
    color: Qt.alpha(item.tint, 0.08)
    border.width: 1
    border.color: Qt.alpha(item.tint, 0.30)
    Accessible.role: item.people === "" ? Accessible.StaticText : Accessible.Button
    Accessible.onPressAction: if (item.people !== "") item.opened(item.people)
    Accessible.name: item.value + " " + qsTr(item.caption)

    Icon {
        id: checkIcon
        objectName: "quickCheckIcon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: item.icon
        size: 22
        color: item.tint
    }
    Column {
        x: checkIcon.x + checkIcon.size + 10
        width: item.width - 12 - x
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "quickCheckValue"
            width: parent.width
            text: item.value
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            color: FlirtdexApp.theme.text
        }
        Text {
            width: parent.width
            text: qsTr(item.caption)
            font.pixelSize: 12
            elide: Text.ElideRight
            color: FlirtdexApp.theme.textMuted
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: item.people !== ""
        cursorShape: item.people === "" ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: item.opened(item.people)
    }
}
