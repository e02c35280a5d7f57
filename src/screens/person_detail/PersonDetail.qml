pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The page of one person, opened on top of the main window: the app bar with
// the profile edit and the favourite star, and the tabs below it.
OverlayFrame {
    id: page

    required property AppShellState shell
    required property string personId

    objectName: "personDetail"
    title: detail.title

    PersonDetailState {
        id: detail
        personId: page.personId
        privacy: page.shell.privacy
        active: page.visible
        onMessage: (text) => page.shell.message(text)
        onUndoRelayed: (source, text, action) => undoBar.offerUndo(text, action, source)
        onUndoWithdrawn: (source) => undoBar.withdraw(source)
    }
    ShortMessage {
        id: undoBar
        textName: "personDetail.message"
    }

    actions: [
        ToolButton {
            objectName: "personDetail.editButton"
            enabled: detail.available
            contentItem: Icon { name: "edit_outlined"; color: FlirtdexApp.theme.text }
            IconTip { text: "Profil bearbeiten" }
            Accessible.name: qsTr("Profil bearbeiten")
            onClicked: {
                editorLoader.source = "PersonEditorDialog.qml";
                (editorLoader.item as PersonEditorDialog).openFor(detail.person);
            }
            FocusRing {}
        },
        ToolButton {
            objectName: "personDetail.pdfButton"
            enabled: detail.available
            contentItem: Icon { name: "picture_as_pdf"; color: FlirtdexApp.theme.text }
            IconTip { text: "Profil als PDF speichern" }
            Accessible.name: qsTr("Profil als PDF speichern")
            onClicked: detail.savePdf()
        },
        ToolButton {
            objectName: "personDetail.favoriteButton"
            enabled: detail.available
            contentItem: Icon { name: "star"; size: 28; color: detail.starColor }
            IconTip { text: "Favorit" }
            Accessible.name: qsTr("Favorit")
            Accessible.checkable: true
            Accessible.checked: detail.favorite
            onClicked: detail.toggleFavorite()
            FocusRing {}
        }
    ]

    EmptyView {
        anchors.fill: parent
        visible: !detail.available
        icon: "person_off"
        message: "Dieses Profil ist nicht mehr verfügbar."
    }

    // The tab row and the tab below it, placed by bindings: the tab is built
    // at its final size, so its texts are laid out once.
    Item {
        id: tabArea
        width: parent.width
        height: parent.height
        visible: detail.available

        // The tab row: one button per tab, the shown one underlined.
        Rectangle {
            id: tabRow
            width: tabArea.width
            // Room for two lines: a long tab name wraps rather than being cut.
            height: 56
            color: FlirtdexApp.theme.titleBar

            RowLayout {
                objectName: "personDetail.tabs"
                anchors.fill: parent
                spacing: 0
                Repeater {
                    model: detail.tabs
                    TabButton {
                        id: tabButton
                        required property var modelData
                        readonly property bool shown: tabButton.modelData.key === detail.currentTab
                        objectName: "personDetail.tab." + tabButton.modelData.key
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        text: qsTr(tabButton.modelData.title)
                        checkable: false
                        topPadding: 4
                        bottomPadding: 4
                        leftPadding: 8
                        rightPadding: 8
                        font.capitalization: Font.MixedCase
                        Accessible.role: Accessible.PageTab
                        Accessible.name: qsTr(tabButton.modelData.title)
                        Accessible.selected: tabButton.shown
                        contentItem: Label {
                            objectName: "personDetail.tabLabel"
                            text: tabButton.text
                            font: tabButton.font
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: tabButton.shown ? FlirtdexApp.theme.primary : FlirtdexApp.theme.textMuted
                        }
                        background: Rectangle {
                            color: "transparent"
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                visible: tabButton.shown
                                color: FlirtdexApp.theme.primary
                            }
                        }
                        onClicked: detail.currentTab = tabButton.modelData.key
                        FocusRing {}
                    }
                }
            }
        }
        Loader {
            id: tabLoader
            objectName: "personDetail.tabContent"
            y: tabRow.height
            width: tabArea.width
            height: tabArea.height - tabRow.height
            // The tab file the loader holds.
            property string shown
            focus: true
            Component.onCompleted: tabLoader.show()
            function show(): void {
                if (!detail.available)
                    return;
                tabLoader.shown = detail.currentSource;
                tabLoader.setSource(detail.currentSource,
                                    { detail: detail, width: tabLoader.width, height: tabLoader.height });
            }
            Connections {
                target: detail
                function onCurrentTabChanged(): void {
                    if (tabLoader.shown === detail.currentSource)
                        return;
                    tabLoader.show();
                }
            }
        }
    }

    // The editor is built on first use.
    Loader {
        id: editorLoader
    }
    Connections {
        target: editorLoader.item as PersonEditorDialog
        function onAccepted(values: var): void {
            detail.saveProfile(values);
        }
        function onMessage(text: string): void {
            page.shell.message(text);
        }
    }
}
