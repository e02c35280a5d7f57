pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The short message at the bottom of the window; each one stays 4 seconds. It
// lies in the window's overlay above every dialog and its dim, so a message
// raised from inside a modal dialog is readable.
Rectangle {
    id: bar

    property string text

    function show(message: string): void {
        bar.text = message;
        hideTimer.restart();
    }

    parent: Overlay.overlay
    visible: hideTimer.running
    width: Math.min(label.implicitWidth + 48, parent.width - 32)
    height: label.implicitHeight + 28
    radius: 8
    color: FlirtdexApp.theme.message
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    z: 1000

    Label {
        id: label
        objectName: "shortMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, bar.parent.width - 80)
        wrapMode: Text.Wrap
        text: qsTr(bar.text)
        color: FlirtdexApp.theme.onMessage
    }
    Timer {
        id: hideTimer
        interval: 4000
    }
}
