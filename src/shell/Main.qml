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
    title: window.handingOver ? qsTr((shellLoader.item as AppShell).title) : qsTr(FlirtdexApp.title)

    Material.theme: window.theme.dark ? Material.Dark : Material.Light
    Material.accent: window.theme.primary
    Material.primary: window.theme.primary
    Material.background: window.theme.window
    Material.foreground: window.theme.text
    // The theme moves its own colours over 200 ms at every change.
    color: window.theme.window
    // Controls take the application's font family, as plain texts do (the
    // style prefers a family of its own where one is installed): the lists'
    // rows use plain texts, which cost less than labels.
    font.family: Glyphs.textFamily()

    // The application is built in small slices between the frames of the
    // start-up screen as soon as the store is open, and shown once it is
    // complete and the start-up is ready: no frame waits for its creation.
    readonly property bool handingOver: window.startup.ready && shellLoader.status === Loader.Ready
    // The start-up screen's minimum time counts from the window's first frame.
    Component.onCompleted: window.startup.countFromFirstFrameOf(window)

    Loader {
        id: shellLoader
        objectName: "shellLoader"
        anchors.fill: parent
        active: window.startup.opened
        asynchronous: true
        visible: window.handingOver
        // Not a bound component: this Qt version cannot create one
        // asynchronously, so the two loaded views name the window unqualified.
        sourceComponent: AppShell { shown: window.handingOver } // qmllint disable unqualified
    }

    // The file dialogs serve the start-up screen (a backup to restore) and
    // the application alike.
    FileDialogHost {}

    // The pages' fonts are loaded while the start-up screen shows, from the
    // fonts a label and an icon have before a page sizes them.
    FontWarmup {
        id: fontWarmup
        objectName: "fontWarmup"
        textFont: labelSample.font
        iconFont: iconSample.font
        Component.onCompleted: start()
    }
    Label {
        id: labelSample
        visible: false
    }
    Icon {
        id: iconSample
        visible: false
    }

    // The glyphs of the application's texts are made by the render thread
    // beneath the start-up screen rather than in the application's first frame.
    GlyphWarmup {
        visible: !window.handingOver && !window.startup.failed
        sample: fontWarmup.glyphSample
        color: window.theme.text
    }

    // The cross-fade: the opaque start-up screen fades out over the application,
    // so every frame of it shows both mixed. The animator runs on the render
    // thread and keeps the fade going while the application starts up.
    Loader {
        id: startupLoader
        anchors.fill: parent
        // Kept until the fade has ended, then removed with its timer and animation.
        active: !window.startupGone
        opacity: window.handingOver ? 0 : 1
        Behavior on opacity { OpacityAnimator { duration: 360 } }
        sourceComponent: StartupScreen { startup: window.startup } // qmllint disable unqualified
    }
    Timer {
        interval: 380
        running: window.handingOver
        onTriggered: window.startupGone = true
    }
}
