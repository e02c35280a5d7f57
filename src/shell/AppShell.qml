pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The main window's content: title bar, navigation, the ten pages, the
// floating button of the people page, and the dialogs of the start sequence.
FocusScope {
    id: shell

    // False while the window builds the shell behind the start-up screen: the
    // start sequence (and with it every dialog) begins once it is shown.
    property bool shown: true
    readonly property bool narrow: shell.width < 760
    readonly property string title: appState.title
    readonly property alias shellState: appState

    focus: true

    AppShellState {
        id: appState
        objectName: "shellState"
        onMessage: (text) => shortMessage.show(text)
        onClearSearch: titleBar.clearSearch()
        onPersonDialogRequested: personDialog.openNew()
        onUpdateCheckRequested: updates.flow.checkNow()
        onOverlayRequested: (source, properties) => overlays.open(source, properties)
        onOverlaysCloseRequested: overlays.closeAll()
        onLockRequested: pinPrompt.open()
        Component.onCompleted: if (shell.shown) appState.start()
    }
    // Minimising, the system's screen lock and input in this window decide
    // the automatic lock. The shell is built in a loader, so the window may
    // come after the shell is complete.
    Component.onCompleted: appState.watchWindow(shell.Window.window)
    Window.onWindowChanged: appState.watchWindow(shell.Window.window)
    onShownChanged: if (shell.shown) appState.start()
    // The start sequence's dialogs.
    Connections {
        target: appState.startSequence
        function onPinPromptRequested(): void {
            pinPrompt.open();
        }
        function onNoticeRequested(parts: list<string>): void {
            notice.show("⚠️", ["Hinweis zur Datenbank"], parts, "OK");
        }
        function onWelcomeRequested(): void {
            welcome.open();
        }
        function onMigrationRequested(goals: var): void {
            migration.openWith(goals);
        }
        function onStartupUpdateCheck(): void {
            updates.flow.checkAtStart();
        }
    }

    Shortcut {
        sequences: ["Ctrl+K"]
        context: Qt.WindowShortcut
        enabled: !appState.locked
        onActivated: paletteDialog.open()
    }
    Shortcut {
        sequences: ["Ctrl+L"]
        context: Qt.WindowShortcut
        enabled: !appState.locked && appState.canLock
        onActivated: appState.lockNow()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+P"]
        context: Qt.WindowShortcut
        enabled: !appState.locked
        onActivated: appState.togglePrivacy()
    }

    // A page opened on top covers the whole window. Once it has slid in, the
    // window beneath is hidden: the keyboard's Tab stays on the page on top,
    // and nothing covered is drawn.
    readonly property bool covered: !overlays.empty && !overlays.busy

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !appState.locked && !shell.covered

        TitleBar {
            id: titleBar
            Layout.fillWidth: true
            shellState: appState
            narrow: shell.narrow
            onMenuRequested: drawer.open()
        }
        // Anchors rather than a row layout: a layout built in slices behind the
        // start-up screen missed the column's first hiding when the window
        // narrowed and kept its 240 px as a blank strip.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            NavigationList {
                id: navigationColumn
                objectName: "navigationColumn"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 240
                visible: !shell.narrow
                shellState: appState
            }
            // One page at a time. Plain visibility rather than a StackLayout:
            // built in slices behind the start-up screen, the StackLayout of
            // this Qt version showed the second page for the first.
            Item {
                id: pages
                objectName: "pageStack"
                anchors.left: shell.narrow ? parent.left : navigationColumn.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom

                // A page is created the first time it is shown and kept
                // afterwards, so it keeps its filters and scroll position.
                // Once the window is shown, a page is built in slices between
                // frames, so that a large page does not hold the window up in
                // one piece; the first page is built with the window. The
                // page on screen is the shell state's shownPage.
                Repeater {
                    model: appState.pages
                    Loader {
                        id: pageLoader
                        required property var modelData
                        readonly property bool current: pageLoader.modelData.page === appState.page
                        objectName: "page." + pageLoader.modelData.key
                        anchors.fill: parent
                        asynchronous: shell.shown
                        visible: pageLoader.modelData.page === appState.shownPage
                        onCurrentChanged: pageLoader.build()
                        onStatusChanged: {
                            if (pageLoader.status === Loader.Ready)
                                appState.pageBuilt(pageLoader.modelData.page);
                        }
                        Component.onCompleted: pageLoader.build()

                        // The page is given its size as it is built, so what
                        // it lays out by its width is laid out once.
                        function build(): void {
                            if (!pageLoader.current || pageLoader.status !== Loader.Null)
                                return;
                            const size = { shell: appState, width: pageLoader.width, height: pageLoader.height };
                            if (pageLoader.modelData.source === "")
                                pageLoader.setSource("PlaceholderPage.qml",
                                                     Object.assign(size, { page: pageLoader.modelData.page }));
                            else
                                pageLoader.setSource(pageLoader.modelData.source, size);
                        }
                    }
                }
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "navigationDrawer"
        width: 260
        height: shell.height
        interactive: shell.narrow && !appState.locked
        Overlay.modal: Rectangle { color: FlirtdexApp.theme.scrim }
        NavigationList {
            anchors.fill: parent
            shellState: appState
            onChosen: drawer.close()
        }
    }

    RoundButton {
        objectName: "addPersonButton"
        visible: appState.shownPage === AppPage.People && !appState.locked && !shell.covered
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        Material.background: FlirtdexApp.theme.primary
        radius: 16
        padding: 18
        font.capitalization: Font.MixedCase
        text: qsTr("Person hinzufügen")
        icon.source: ""
        contentItem: Row {
            spacing: 8
            Icon { name: "person_add"; size: 22; color: FlirtdexApp.theme.onPrimary }
            Label { text: qsTr("Person hinzufügen"); color: FlirtdexApp.theme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
        }
        Accessible.name: qsTr("Person hinzufügen")
        onClicked: personDialog.openNew()
        FocusRing {}
    }

    // Pages opened on top of the main window (person, store, analyses): each
    // covers the window until it is closed.
    StackView {
        id: overlays
        objectName: "overlays"
        anchors.fill: parent
        visible: !overlays.empty && !appState.locked

        function open(source: string, properties: var): void {
            // Given its size as it is built, so its texts are laid out once.
            const page = overlays.push(source, Object.assign({ shell: appState, width: overlays.width,
                                                               height: overlays.height }, properties));
            page.closeRequested.connect(() => overlays.close(page));
            page.forceActiveFocus();
        }
        // A stack view keeps its last page on pop(): the last one is cleared.
        function close(page: Item): void {
            if (overlays.currentItem !== page)
                return;
            if (overlays.depth > 1)
                overlays.pop();
            else
                overlays.clear(StackView.PopTransition);
            if (overlays.depth === 0)
                shell.forceActiveFocus();
        }
        function closeAll(): void {
            if (overlays.empty)
                return;
            overlays.clear(StackView.PopTransition);
            shell.forceActiveFocus();
        }
    }

    // Nothing stored shows while the lock is on, not even for one frame: the
    // content above is hidden and this cover is opaque.
    Rectangle {
        objectName: "lockCover"
        anchors.fill: parent
        visible: appState.locked
        color: FlirtdexApp.theme.window
    }

    CommandPalette {
        id: paletteDialog
        entries: appState.paletteEntries
        onChosen: (key) => appState.runPaletteAction(key)
    }
    PersonEditorDialog {
        id: personDialog
        onAccepted: (values) => appState.addPerson(values)
        onMessage: (text) => shortMessage.show(text)
    }
    PinPromptDialog {
        id: pinPrompt
        // Above every dialog, tooltip and message that was open when the
        // window locked: they stay beneath, hidden by its opaque backdrop.
        z: 1000
        onUnlocked: appState.startSequence.unlocked()
    }
    WelcomeDialog {
        id: welcome
        onAnswered: (yes) => appState.startSequence.welcomeAnswered(yes)
    }
    MessageDialog {
        id: notice
        objectName: "databaseNotice"
        onClosed: appState.startSequence.noticeAnswered()
    }
    MigrationDialog {
        id: migration
        onAnswered: (ids) => appState.startSequence.migrationAnswered(ids)
    }
    UpdateDialogs {
        id: updates
        onMessage: (text) => shortMessage.show(text)
    }
    ShortMessage {
        id: shortMessage
    }
}
