pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The title bar: the title, the search box, the body count and reward
// displays, the lock button while a lock is set and the privacy button; in a
// narrow window also the menu button.
Rectangle {
    id: bar
    objectName: "titleBar"

    required property AppShellState shellState
    required property bool narrow

    signal menuRequested()

    function clearSearch() {
        search.text = "";
    }

    implicitHeight: 64
    color: FlirtdexApp.theme.titleBar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        ToolButton {
            objectName: "menuButton"
            visible: bar.narrow
            contentItem: Icon { name: "menu"; color: FlirtdexApp.theme.text }
            Accessible.name: qsTr("Navigation öffnen")
            onClicked: bar.menuRequested()
            FocusRing {}
        }
        // The version goes first when the bar is narrow; the name stays.
        Label {
            id: titleLabel
            objectName: "windowTitle"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: fullTitle.advanceWidth <= titleLabel.width ? fullTitle.text : qsTr(bar.shellState.shortTitle)
            elide: Text.ElideRight
            font.pixelSize: bar.narrow ? 18 : 20
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
            TextMetrics {
                id: fullTitle
                font: titleLabel.font
                text: qsTr(bar.shellState.title)
            }
        }
        TextField {
            id: search
            objectName: "searchField"
            Layout.preferredWidth: bar.narrow ? 160 : 300
            placeholderText: qsTr("Suchen …")
            leftPadding: 44
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            selectByMouse: true
            Accessible.name: qsTr("Suchen …")
            onTextEdited: bar.shellState.handleSearch(search.text)
            background: FieldBackground {
                objectName: "searchFieldBackground"
                implicitHeight: 40
                focused: search.activeFocus
                icon: "search"
            }
        }
        BodyCountHeader {
            visible: !bar.narrow || bar.width > 640
            // Narrower in a narrow window, so the name stays readable.
            Layout.preferredWidth: bar.narrow ? 112 : implicitWidth
            privacy: bar.shellState.privacy
            revision: bar.shellState.revision
        }
        RewardHeader {
            onStoreRequested: bar.shellState.openStore()
        }
        ToolButton {
            objectName: "lockButton"
            visible: bar.shellState.canLock
            contentItem: Icon { name: "lock"; color: FlirtdexApp.theme.text }
            IconTip { text: "Jetzt sperren (Strg+L)" }
            Accessible.name: qsTr("Jetzt sperren (Strg+L)")
            onClicked: bar.shellState.lockNow()
        }
        ToolButton {
            objectName: "privacyButton"
            contentItem: Icon {
                name: bar.shellState.privacy ? "visibility_off" : "visibility"
                color: FlirtdexApp.theme.text
            }
            IconTip { text: "Privacy Mode (Strg+Umschalt+P)" }
            Accessible.name: qsTr("Privacy Mode (Strg+Umschalt+P)")
            onClicked: bar.shellState.togglePrivacy()
            FocusRing {}
        }
    }
}
