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
    readonly property string title: state.title
    readonly property alias state: state

    focus: true

    AppShellState {
        id: state
        objectName: "shellState"
        onMessage: (text) => shortMessage.show(text)
        onClearSearch: titleBar.clearSearch()
        onPersonDialogRequested: personDialog.openNew()
        onPinPromptRequested: pinPrompt.open()
        onWelcomeRequested: welcome.open()
        onMigrationRequested: (goals) => migration.openWith(goals)
        onStartupUpdateCheck: updates.flow.checkAtStart()
        Component.onCompleted: if (shell.shown) state.start()
    }
    onShownChanged: if (shell.shown) state.start()

    Shortcut {
        sequences: ["Ctrl+K"]
        context: Qt.WindowShortcut
        enabled: !state.locked
        onActivated: paletteDialog.open()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+P"]
        context: Qt.WindowShortcut
        enabled: !state.locked
        onActivated: state.togglePrivacy()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !state.locked

        TitleBar {
            id: titleBar
            Layout.fillWidth: true
            shellState: state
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
                shellState: state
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

                Repeater {
                    model: state.pages
                    PageFrame {
                        required property var modelData
                        required property int index
                        objectName: "page" + index
                        anchors.fill: parent
                        visible: index === state.pageIndex
                        // Every change of stored data rebuilds each page; the
                        // revision is what the pages' contents reload on.
                        readonly property int revision: state.revision
                        title: index === 0 && state.privacy ? "Willkommen" : modelData.heading
                        subtitle: index === 0 && state.privacy
                                  ? "Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."
                                  : modelData.subtitle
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
        interactive: shell.narrow && !state.locked
        Overlay.modal: Rectangle { color: FlirtdexApp.theme.scrim }
        NavigationList {
            anchors.fill: parent
            shellState: state
            onChosen: drawer.close()
        }
    }

    RoundButton {
        objectName: "addPersonButton"
        visible: state.pageIndex === 1 && !state.locked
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
    }

    // Nothing stored shows while the lock is on, not even for one frame: the
    // content above is hidden and this cover is opaque.
    Rectangle {
        objectName: "lockCover"
        anchors.fill: parent
        visible: state.locked
        color: FlirtdexApp.theme.window
    }

    CommandPalette {
        id: paletteDialog
        entries: state.paletteEntries
        onChosen: (key) => state.runPaletteAction(key)
    }
    PersonEditorDialog {
        id: personDialog
        onAccepted: (values) => state.addPerson(values)
        onMessage: (text) => shortMessage.show(text)
    }
    PinPromptDialog {
        id: pinPrompt
        onUnlocked: state.unlocked()
    }
    WelcomeDialog {
        id: welcome
        onAnswered: (yes) => state.welcomeAnswered(yes)
    }
    MigrationDialog {
        id: migration
        onAnswered: (ids) => state.migrationAnswered(ids)
    }
    UpdateDialogs {
        id: updates
        onMessage: (text) => shortMessage.show(text)
    }
    ShortMessage {
        id: shortMessage
    }
}
