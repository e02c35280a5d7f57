pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The compatibility analysis, on top of the main window: the strongest
// match, the note on how the score is meant, and one expandable card per
// profile, best first. Current while it is open.
OverlayFrame {
    id: page

    required property AppShellState shell

    objectName: "compatibilityPage"
    title: "Kompatibilitäts-Analyse"

    CompatibilityState {
        id: compatibility
        objectName: "compatibilityState"
        active: page.visible
    }

    BusyIndicator {
        objectName: "compatibility.busy"
        anchors.centerIn: parent
        running: compatibility.busy
        visible: compatibility.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "compatibility.empty"
        anchors.fill: parent
        visible: compatibility.empty
        icon: "psychology_alt_outlined"
        message: "Lege mindestens ein Profil an, damit die Analyse starten kann."
    }

    // The strongest match and the note scroll away with the cards, so a low
    // window shows more than a card or two: they lie in the list's content,
    // in the room the top margin keeps above the first card. (A list's header
    // would be built outside this file's bound context.)
    ListView {
        id: list
        objectName: "compatibility.list"
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 0
        visible: !compatibility.busy && !compatibility.empty
        clip: true
        spacing: 10
        bottomMargin: 24
        activeFocusOnTab: true
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        model: compatibility.profiles
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Gesamtvergleich")
        ScrollBar.vertical: ScrollBar {}
        topMargin: head.implicitHeight + 14
        // The card's texts find their height after the list has placed its
        // start: a list still at its head follows the card's new height.
        onTopMarginChanged: if (!moving && contentY <= originY) contentY = originY - topMargin

        ColumnLayout {
            id: head
            parent: list.contentItem
            y: list.originY - list.topMargin
            width: list.width
            spacing: 14

            Rectangle {
                objectName: "compatibility.best"
                Layout.fillWidth: true
                implicitHeight: bestColumn.implicitHeight + 36
                radius: FlirtdexApp.theme.cardRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: FlirtdexApp.theme.banner }
                    GradientStop { position: 1; color: FlirtdexApp.theme.bannerWarmEnd }
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Aktuell stärkster Gesamt-Match") + ": " + qsTr(compatibility.bestName)
                                 + ", " + Translated.sentence(compatibility.bestLine)
                ColumnLayout {
                    id: bestColumn
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 4
                    Label {
                        text: qsTr("Aktuell stärkster Gesamt-Match")
                        color: FlirtdexApp.theme.onBanner
                    }
                    Label {
                        objectName: "compatibility.bestName"
                        Layout.fillWidth: true
                        text: qsTr(compatibility.bestName)
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: FlirtdexApp.theme.onBanner
                    }
                    Label {
                        objectName: "compatibility.bestLine"
                        Layout.fillWidth: true
                        text: Translated.sentence(compatibility.bestLine)
                        wrapMode: Text.Wrap
                        color: FlirtdexApp.theme.onBanner
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: note.implicitHeight + 28
                radius: FlirtdexApp.theme.cardRadius
                color: FlirtdexApp.theme.card
                border.width: 1
                border.color: FlirtdexApp.theme.cardBorder
                Label {
                    id: note
                    anchors.fill: parent
                    anchors.margins: 14
                    text: qsTr("Der Score ist eine Orientierung aus deinen lokalen, numerischen Einträgen – keine Vorhersage über Menschen. Fehlende Daten drücken nicht den Score, sondern die Datengrundlage. Freitext aus dem Interview wird aus Privatsphäre-Gründen nicht automatisch interpretiert.")
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.textMuted
                }
            }
            Label {
                Layout.bottomMargin: 4
                text: qsTr("Gesamtvergleich")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
                Accessible.role: Accessible.Heading
            }
        }
        delegate: CompatibilityCard {}
        // The arrows move through the cards; Enter or Space folds the current one.
        Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as CompatibilityCard)?.fold(); }
        Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as CompatibilityCard)?.fold(); }
        Keys.onSpacePressed: (list.currentItem as CompatibilityCard)?.fold()
    }
}
