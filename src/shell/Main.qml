import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Flirtdex

// The program's window: the start-up screen until the store is open, then the
// application with a cross-fade of 360 ms.
ApplicationWindow {
    id: window

    required property StartupState startup
    readonly property Theme theme: FlirtdexApp.theme
    property bool startupGone: false

    width: 1280
    height: 820
    minimumWidth: 480
    minimumHeight: 520
    visible: true
    title: shellLoader.item ? qsTr(shellLoader.item.title) : qsTr(FlirtdexApp.title)

    Material.theme: window.theme.dark ? Material.Dark : Material.Light
    Material.accent: window.theme.primary
    Material.primary: window.theme.primary
    Material.background: window.theme.window
    Material.foreground: window.theme.text
    color: window.theme.window
    Behavior on color { ColorAnimation { duration: 200 } }

    Loader {
        id: shellLoader
        objectName: "shellLoader"
        anchors.fill: parent
        active: window.startup.ready
        opacity: status === Loader.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 360 } }
        sourceComponent: AppShell {}
    }

    Loader {
        id: startupLoader
        anchors.fill: parent
        // Kept until the fade has ended, then removed with its timer and animation.
        active: !window.startupGone
        opacity: window.startup.ready ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 360 } }
        sourceComponent: StartupScreen { startup: window.startup }
    }
    Timer {
        interval: 380
        running: window.startup.ready
        onTriggered: window.startupGone = true
    }
}
