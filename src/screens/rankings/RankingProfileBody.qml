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
                GradientStop { position: 0; color: Qt.alpha(FlirtdexApp.theme.primary, 0.28) }
                GradientStop { position: 1; color: "#1a1b2a" }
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
                    color: "#f4f2ff"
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

        // 4. Tags.
        ProfileSection {
            objectName: "rankingProfile.tags"
            width: column.width
            icon: "sell_outlined"
            title: "Tags"
            Flow {
                width: parent.width
                spacing: 8
                visible: scroller.profile.tags.count > 0
                Repeater {
                    model: scroller.profile.tags
                    ProfileChip {
                        id: tagChip
                        required property string name
                        label: tagChip.name
                    }
                }
            }
            Text {
                visible: scroller.profile.tags.count === 0
                text: qsTr("Keine Tags zugeordnet.")
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
        }

        // 5. Notes.
        ProfileSection {
            objectName: "rankingProfile.notes"
            width: column.width
            icon: "notes_outlined"
            title: "Notizen"
            Text {
                width: parent.width
                text: qsTr(scroller.profile.notes)
                font.pixelSize: 14
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.text
            }
        }

        // 6. Personal insiders, while the feature is on.
        ProfileSection {
            objectName: "rankingProfile.insiders"
            width: column.width
            visible: scroller.profile.showsInsiders
            icon: "lightbulb_outline"
            title: "Persönliche Insider"
            ProfileTextList {
                model: scroller.profile.insiders
                count: scroller.profile.insiders.count
                emptyText: "Keine persönlichen Insider hinterlegt."
            }
        }

        // 7. Ratings as bars.
        ProfileSection {
            objectName: "rankingProfile.ratings"
            width: column.width
            icon: "star_rate_outlined"
            title: "Bewertungen"
            Repeater {
                model: scroller.profile.ratings
                ScoreBarRow {
                    id: ratingBar
                    required property string name
                    required property real fill
                    required property string valueText
                    width: parent.width
                    label: ratingBar.name
                    fraction: ratingBar.fill
                    value: ratingBar.valueText
                }
            }
            Text {
                visible: scroller.profile.ratings.count === 0
                text: qsTr("Noch keine Einzelbewertungen vorhanden.")
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
        }

        // 8. Custom fields with a value.
        ProfileSection {
            objectName: "rankingProfile.customFields"
            width: column.width
            visible: scroller.profile.customFields.count > 0
            icon: "tune_outlined"
            title: "Zusätzliche Angaben"
            ProfileTextList {
                model: scroller.profile.customFields
                count: scroller.profile.customFields.count
                icon: "label_outline"
            }
        }

        // 9. Linked goals.
        ProfileSection {
            objectName: "rankingProfile.goals"
            width: column.width
            icon: "flag_outlined"
            title: "Verknüpfte Flirtdex-Ziele"
            ProfileTextList {
                model: scroller.profile.goals
                count: scroller.profile.goals.count
                icon: "checklist_outlined"
                emptyText: "Diese Person ist noch mit keinem Flirtdex-Ziel verknüpft."
            }
        }

        // 10. Timeline.
        ProfileSection {
            objectName: "rankingProfile.timeline"
            width: column.width
            icon: "timeline_outlined"
            title: "Timeline"
            Repeater {
                model: scroller.profile.timeline
                Item {
                    id: eventRow
                    required property string day
                    required property string title
                    required property string detail
                    width: parent.width
                    height: Math.max(dayBadge.height, eventTexts.height)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: eventRow.title + ", " + qsTr(eventRow.detail)
                    Rectangle {
                        id: dayBadge
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        radius: 18
                        color: Qt.alpha(FlirtdexApp.theme.primary, 0.18)
                        Text {
                            anchors.centerIn: parent
                            text: eventRow.day
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: FlirtdexApp.theme.primary
                        }
                    }
                    Column {
                        id: eventTexts
                        x: dayBadge.width + 12
                        width: eventRow.width - eventTexts.x
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text {
                            width: eventTexts.width
                            text: eventRow.title
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                            color: FlirtdexApp.theme.text
                        }
                        Text {
                            width: eventTexts.width
                            text: qsTr(eventRow.detail)
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            color: FlirtdexApp.theme.textMuted
                        }
                    }
                }
            }
            Text {
                visible: scroller.profile.timeline.count === 0
                text: qsTr("Noch keine Timeline-Einträge vorhanden.")
                font.pixelSize: 14
                color: FlirtdexApp.theme.textMuted
            }
        }

        // 11. Interview answers.
        ProfileSection {
            objectName: "rankingProfile.interview"
            width: column.width
            icon: "forum_outlined"
            title: "Interview"
            ProfileTextList {
                model: scroller.profile.interview
                count: scroller.profile.interview.count
                emptyText: "Noch keine Interview-Antworten hinterlegt."
            }
        }
    }
}
