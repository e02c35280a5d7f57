pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The store of emblems and designs, opened from the reward header.
OverlayFrame {
    id: page

    required property AppShellState shell

    objectName: "rewardsPage"
    title: "Belohnungen & Emblem-Store"

    StorePageState {
        id: store
        objectName: "storeState"
        active: page.visible
        accent: FlirtdexApp.accent
        onMessageParts: (parts) => messageBar.show(Translated.line(parts))
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: !store.loaded
        visible: !store.loaded
    }
    PageScroller {
        id: flick
        objectName: "store.list"
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        visible: store.loaded
        contentHeight: column.height + 48

        // Columns placed by bindings, not layouts: every width is known
        // while the page is built, so each text is laid out once.
        Column {
            id: column
            x: 24
            y: 24
            width: flick.width - 48
            spacing: 16

            Rectangle {
                width: parent.width
                height: header.height + 48
                radius: FlirtdexApp.theme.cardRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: FlirtdexApp.theme.banner }
                    GradientStop { position: 1; color: FlirtdexApp.theme.bannerEnd }
                }
                Column {
                    id: header
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 6
                    Text {
                        objectName: "store.balance"
                        text: store.balanceText
                        font.pixelSize: 40
                        font.weight: Font.Bold
                        color: FlirtdexApp.theme.onBanner
                    }
                    Text {
                        objectName: "store.spending"
                        width: parent.width
                        text: Translated.line(store.spendingParts)
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: FlirtdexApp.theme.onBanner
                    }
                    Text {
                        width: parent.width
                        text: qsTr("Punkte gibt es für Profile, Bearbeitungen, Bewertungen, Timeline, Flirtdex und Interview-Antworten.")
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: FlirtdexApp.theme.onBanner
                    }
                }
            }
            Text {
                topPadding: 8
                text: qsTr("Emblem-Store")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: store.emblems
                    StoreCard {
                        emblem: true
                        onActed: (itemId) => store.actOnEmblem(itemId)
                    }
                }
            }
            Text {
                topPadding: 8
                text: qsTr("Exklusive App-Designs")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Text {
                width: parent.width
                text: qsTr("Kombiniere dein ausgerüstetes Emblem mit einem passenden Farbschema.")
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: store.designs
                    StoreCard {
                        onActed: (itemId) => store.actOnDesign(itemId)
                    }
                }
            }
        }
    }
    ShortMessage {
        id: messageBar
        textName: "store.message"
    }
}
