pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The short message at the bottom of the window; each one stays 4 seconds.
Rectangle {
    id: bar

    property string text

    function show(message: string) {
        bar.text = message;
        hideTimer.restart();
    }

    visible: hideTimer.running
    width: Math.min(label.implicitWidth + 48, parent.width - 32)
    height: label.implicitHeight + 28
    radius: 8
    color: FlirtdexApp.theme.dark ? "#2B2C40" : "#323242"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    z: 100

    Label {
        id: label
        objectName: "shortMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, bar.parent.width - 80)
        wrapMode: Text.Wrap
        text: qsTr(bar.text)
        color: "#F2F0FA"
    }
    Timer {
        id: hideTimer
        interval: 4000
    }
}
