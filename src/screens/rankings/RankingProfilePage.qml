pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The ranking profile of one person, on top of the main window: a read-only
// dossier in titled cards, current while it is open.
OverlayFrame {
    id: page

    required property AppShellState shell
    required property string personId
    property int days: 30

    objectName: "rankingProfile"
    title: "Ranking-Profil"

    RankingProfileState {
        id: profile
        objectName: "rankingProfileState"
        personId: page.personId
        days: page.days
        active: page.visible
    }

    BusyIndicator {
        objectName: "rankingProfile.busy"
        anchors.centerIn: parent
        running: profile.busy
        visible: profile.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "rankingProfile.gone"
        anchors.fill: parent
        visible: !profile.busy && !profile.available
        icon: "person_off_outlined"
        message: "Dieses Profil ist nicht mehr verfügbar."
    }

    PageScroller {
        id: scroller
        objectName: "rankingProfile.scroller"
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        visible: !profile.busy && profile.available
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
                            visible: profile.pictureSource !== ""
                            source: profile.pictureSource
                            fillMode: Image.PreserveAspectCrop
                            sourceSize.width: 192
                            sourceSize.height: 192
                            asynchronous: true
                        }
                        Text {
                            objectName: "rankingProfile.initial"
                            anchors.centerIn: parent
                            text: profile.initial
                            font.pixelSize: 40
                            font.weight: Font.DemiBold
                            color: FlirtdexApp.theme.onPrimaryContainer
                        }
                    }
                    Text {
                        objectName: "rankingProfile.label"
                        width: header.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr(profile.label)
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: "#f4f2ff"
                    }
                    Row {
                        x: (header.width - width) / 2
                        spacing: 8
                        ProfileChip { icon: "flag_outlined"; label: profile.statusText }
                        ProfileChip { visible: profile.favorite; label: "⭐ Favorit" }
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
                            value: profile.rankText
                            caption: "Ranking"
                        }
                        ProfileFact {
                            objectName: "rankingProfile.score"
                            width: facts.width / 3
                            icon: "star_rate_outlined"
                            value: profile.scoreText
                            caption: "Gesamtwertung"
                        }
                        ProfileFact {
                            objectName: "rankingProfile.encounters"
                            width: facts.width / 3
                            icon: "timeline_outlined"
                            value: profile.encounterCount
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
                title: profile.trendHeading
                RankTrendChart {
                    segments: profile.trendSegments
                    points: profile.trendPoints
                    firstDate: profile.trendFirstDate
                    lastDate: profile.trendLastDate
                    topLabel: profile.trendTopLabel
                    bottomLabel: profile.trendBottomLabel
                    summary: profile.trendSummary
                }
            }

            // 2. Profile information.
            ProfileSection {
                objectName: "rankingProfile.info"
                width: column.width
                icon: "person_outline"
                title: "Profilinformationen"
                ProfileReadRow { icon: "place_outlined"; label: "Ort"; value: profile.location }
                ProfileReadRow { icon: "event_available_outlined"; label: "Gelistet seit"; value: profile.listedSince }
                ProfileReadRow { icon: "history"; label: "Letzte Begegnung"; value: profile.lastEncounter }
            }

            // 3. Ended contact and negative events.
            ProfileSection {
                objectName: "rankingProfile.ended"
                width: column.width
                visible: profile.showsEnded
                icon: "block_flipped"
                title: "Kontakt beendet & negative Ereignisse"
                Text {
                    width: parent.width
                    visible: profile.contactEnded
                    text: qsTr("⛔ Kontakt beendet – nicht mehr relevant für neue Matches.")
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.error
                }
                ProfileTextList {
                    model: profile.negativeEvents
                    count: profile.negativeEvents.count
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
                    visible: profile.tags.count > 0
                    Repeater {
                        model: profile.tags
                        ProfileChip {
                            id: tagChip
                            required property string name
                            label: tagChip.name
                        }
                    }
                }
                Text {
                    visible: profile.tags.count === 0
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
                    text: qsTr(profile.notes)
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    color: FlirtdexApp.theme.text
                }
            }

            // 6. Personal insiders, while the feature is on.
            ProfileSection {
                objectName: "rankingProfile.insiders"
                width: column.width
                visible: profile.showsInsiders
                icon: "lightbulb_outline"
                title: "Persönliche Insider"
                ProfileTextList {
                    model: profile.insiders
                    count: profile.insiders.count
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
                    model: profile.ratings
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
                    visible: profile.ratings.count === 0
                    text: qsTr("Noch keine Einzelbewertungen vorhanden.")
                    font.pixelSize: 14
                    color: FlirtdexApp.theme.textMuted
                }
            }

            // 8. Custom fields with a value.
            ProfileSection {
                objectName: "rankingProfile.customFields"
                width: column.width
                visible: profile.customFields.count > 0
                icon: "tune_outlined"
                title: "Zusätzliche Angaben"
                ProfileTextList {
                    model: profile.customFields
                    count: profile.customFields.count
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
                    model: profile.goals
                    count: profile.goals.count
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
                    model: profile.timeline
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
                    visible: profile.timeline.count === 0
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
                    model: profile.interview
                    count: profile.interview.count
                    emptyText: "Noch keine Interview-Antworten hinterlegt."
                }
            }
        }
    }
}
