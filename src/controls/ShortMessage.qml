pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// The short message at the bottom of the window; each one stays 4 seconds. It
// lies in the window's overlay above every dialog and its dim, so a message
// raised from inside a modal dialog is readable. A message with an action
// (showWithAction) has no time-out: it stays until its action is taken or it
// is closed, and a newer message replaces it.
Rectangle {
    id: bar

    property string text
    property string actionLabel
    // The object name of the message's text, for the tests.
    property string textName: "shortMessage"
    readonly property bool timed: hideTimer.running
    // A message with an action is showing.
    property bool sticky: false

    // The state whose deletion the message offers to undo (offerUndo).
    property var undoSource: null

    signal actionTriggered()

    // The undo message of a state's deletion: its action undoes it.
    function offerUndo(message: string, action: string, source: var): void {
        bar.showWithAction(message, action);
        bar.undoSource = source;
    }
    // The state's undo is gone (the world was replaced): so is its message.
    function withdraw(source: var): void {
        if (bar.sticky && bar.undoSource === source)
            bar.dismiss();
    }

    function show(message: string): void {
        bar.undoSource = null;
        bar.actionLabel = "";
        bar.sticky = false;
        bar.text = message;
        hideTimer.restart();
    }
    function showWithAction(message: string, action: string): void {
        hideTimer.stop();
        bar.undoSource = null;
        bar.text = message;
        bar.actionLabel = action;
        bar.sticky = true;
    }
    function dismiss(): void {
        hideTimer.stop();
        bar.sticky = false;
    }

    parent: Overlay.overlay
    visible: hideTimer.running || bar.sticky
    width: Math.min(label.implicitWidth + 48 + (bar.sticky ? actions.implicitWidth + 8 : 0), parent.width - 32)
    height: Math.max(label.implicitHeight + 28, bar.sticky ? actions.implicitHeight + 12 : 0)
    radius: 8
    color: FlirtdexApp.theme.message
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    z: 1000

    Label {
        id: label
        objectName: bar.textName
        x: bar.sticky ? 24 : (bar.width - label.width) / 2
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, bar.width - 48 - (bar.sticky ? actions.implicitWidth + 8 : 0))
        wrapMode: Text.Wrap
        text: qsTr(bar.text)
        color: FlirtdexApp.theme.onMessage
    }
    Row {
        id: actions
        visible: bar.sticky
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Button {
            objectName: bar.textName + "Action"
            flat: true
            text: qsTr(bar.actionLabel)
            font.capitalization: Font.MixedCase
            Material.foreground: FlirtdexApp.theme.primary
            Accessible.name: qsTr(bar.actionLabel)
            onClicked: {
                const source = bar.undoSource;
                bar.undoSource = null;
                bar.dismiss();
                if (source)
                    source.undoDeletion();
                bar.actionTriggered();
            }
        }
        ToolButton {
            objectName: bar.textName + "Close"
            contentItem: Icon { name: "close"; size: 20; color: FlirtdexApp.theme.onMessage }
            IconTip { text: "Schließen" }
            Accessible.name: qsTr("Schließen")
            onClicked: bar.dismiss()
            FocusRing {}
        }
    }
    Timer {
        id: hideTimer
        interval: 4000
    }
}
