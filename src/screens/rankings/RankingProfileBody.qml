pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The ranking profile's cards, in their order, in a scrolling column: built
// by the page once the person's profile is read.
PageScroller {
    id: scroller

    required property RankingProfileState profile

    objectName: "rankingProfile.scroller"
    contentHeight: column.implicitHeight + 48

    Column {
        id: column
        x: Math.max(16, (scroller.width - width) / 2)
        y: 24
        width: Math.min(scroller.width - 32, 820)
        spacing: 14

        // 1. The header card.
        Rectangle {
            objectName: "rankingProfile.header"
            width: column.width
            height: header.implicitHeight + 40
            radius: FlirtdexApp.theme.cardRadius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: FlirtdexApp.theme.tile }
                GradientStop { position: 1; color: FlirtdexApp.theme.tileEnd }
            }

            Column {
                id: header
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 10

                Rectangle {
                    x: (header.width - width) / 2
                    width: 96
                    height: 96
                    radius: 48
                    color: FlirtdexApp.theme.primaryContainer
                    clip: true
                    Image {
                        objectName: "rankingProfile.picture"
                        anchors.fill: parent
                        visible: scroller.profile.pictureSource !== ""
                        source: scroller.profile.pictureSource
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: 192
                        sourceSize.height: 192
                        asynchronous: true
                        // Held by this item alone: a locked window lets go of it.
                        cache: false
                    }
                    Text {
                        objectName: "rankingProfile.initial"
                        anchors.centerIn: parent
                        text: scroller.profile.initial
                        font.pixelSize: 40
                        font.weight: Font.DemiBold
                        color: FlirtdexApp.theme.onPrimaryContainer
                    }
                }
                Text {
                    objectName: "rankingProfile.label"
                    width: header.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr(scroller.profile.label)
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.onTile
                }
                Row {
                    x: (header.width - width) / 2
                    spacing: 8
                    ProfileChip { icon: "flag_outlined"; label: scroller.profile.statusText }
                    ProfileChip { visible: scroller.profile.favorite; label: "⭐ Favorit" }
                }
                // The facts share the row evenly, below a gap.
                Item {
                    width: header.width
                    height: 6
                }
                Row {
                    id: facts
                    width: header.width
                    ProfileFact {
                        objectName: "rankingProfile.rank"
                        width: facts.width / 3
                        icon: "emoji_events_outlined"
                        value: scroller.profile.rankText
                        caption: "Ranking"
                    }
                    ProfileFact {
                        objectName: "rankingProfile.score"
                        width: facts.width / 3
                        icon: "star_rate_outlined"
                        value: scroller.profile.scoreText
                        caption: "Gesamtwertung"
                    }
                    ProfileFact {
                        objectName: "rankingProfile.encounters"
                        width: facts.width / 3
                        icon: "timeline_outlined"
                        value: scroller.profile.encounterCount
                        caption: "Begegnungen"
                    }
                }
            }
        }

        // The place over the period, from the stored daily snapshots.
        ProfileSection {
            objectName: "rankingProfile.trend"
            width: column.width
            icon: "show_chart"
            title: scroller.profile.trendHeading
            RankTrendChart {
                segments: scroller.profile.trendSegments
                points: scroller.profile.trendPoints
                firstDate: scroller.profile.trendFirstDate
                lastDate: scroller.profile.trendLastDate
                topLabel: scroller.profile.trendTopLabel
                bottomLabel: scroller.profile.trendBottomLabel
                summary: scroller.profile.trendSummary
            }
        }

        // 2. Profile information.
        ProfileSection {
            objectName: "rankingProfile.info"
            width: column.width
            icon: "person_outline"
            title: "Profilinformationen"
            ProfileReadRow { icon: "place_outlined"; label: "Ort"; value: scroller.profile.location }
            ProfileReadRow { icon: "event_available_outlined"; label: "Gelistet seit"; value: scroller.profile.listedSince }
            ProfileReadRow { icon: "history"; label: "Letzte Begegnung"; value: scroller.profile.lastEncounter }
        }

        // 3. Ended contact and negative events.
        ProfileSection {
            objectName: "rankingProfile.ended"
            width: column.width
            visible: scroller.profile.showsEnded
            icon: "block_flipped"
            title: "Kontakt beendet & negative Ereignisse"
            Text {
                width: parent.width
                visible: scroller.profile.contactEnded
                text: qsTr("⛔ Kontakt beendet – nicht mehr relevant für neue Matches.")
                font.pixelSize: 14
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.error
            }
            ProfileTextList {
                model: scroller.profile.negativeEvents
                count: scroller.profile.negativeEvents.count
            }
        }

        // The sections below are built once the page is scrolled, or when
        // the window is tall enough to show where they begin: opening the
        // page builds what the first screen shows.
        // Until they are built, the slot keeps room for them, so that the
        // first scroll or Page Down moves as far as it would later.
        Item {
            id: moreSlot
            width: column.width
            height: more.status === Loader.Ready ? more.height : 600

            Loader {
                id: more
                objectName: "rankingProfile.more"
                // Its place is known once the column has placed it below the
                // sections above (y above 0).
                readonly property bool wanted: scroller.contentY > 0
                                               || (moreSlot.y > 0 && column.y + moreSlot.y + 120 < scroller.height)
                width: moreSlot.width
                asynchronous: true
                onWantedChanged: more.build()
                function build(): void {
                    if (more.wanted && more.status === Loader.Null)
                        more.setSource("RankingProfileMore.qml", { profile: scroller.profile, width: more.width });
                }
            }
        }
    }
}
