pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// A list of the settings opened on top of the window: its rows, a line while
// there are none, the button that adds a row (addRequested) and the short
// message of what went wrong. The parts' objectNames begin with namePrefix
// (".empty", ".list", ".add", ".message").
OverlayFrame {
    id: page

    required property AppShellState shell
    required property string namePrefix
    property alias model: rowList.model
    property alias delegate: rowList.delegate
    property alias listFocusOnTab: rowList.activeFocusOnTab
    property string emptyIcon
    property string emptyMessage
    property string addLabel: "Hinzufügen"

    signal addRequested()

    function showMessage(text: string): void {
        messageBar.show(text);
    }

    EmptyView {
        objectName: page.namePrefix + ".empty"
        anchors.fill: parent
        visible: rowList.count === 0
        icon: page.emptyIcon
        message: page.emptyMessage
    }
    ListView {
        id: rowList
        objectName: page.namePrefix + ".list"
        anchors.fill: parent
        anchors.margins: 16
        visible: rowList.count > 0
        clip: true
        bottomMargin: 88
        ScrollBar.vertical: ScrollBar {}
    }
    RoundButton {
        objectName: page.namePrefix + ".add"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        radius: 16
        padding: 18
        Material.background: FlirtdexApp.theme.primary
        Accessible.name: qsTr(page.addLabel)
        contentItem: Row {
            spacing: 8
            Icon { name: "add"; size: 22; color: FlirtdexApp.theme.onPrimary }
            Label { text: qsTr(page.addLabel); color: FlirtdexApp.theme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
        }
        onClicked: page.addRequested()
        FocusRing {}
    }
    ShortMessage {
        id: messageBar
        textName: page.namePrefix + ".message"
    }
}
