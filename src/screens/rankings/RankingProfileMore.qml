pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The ranking profile's sections below its first screen: tags, notes,
// insiders, ratings, custom fields, goals, timeline and interview answers.
Column {
    id: more

    required property RankingProfileState profile

    spacing: 14

    // 4. Tags.
    ProfileSection {
        objectName: "rankingProfile.tags"
        width: more.width
        icon: "sell_outlined"
        title: "Tags"
        Flow {
            width: parent.width
            spacing: 8
            visible: more.profile.tags.count > 0
            Repeater {
                model: more.profile.tags
                ProfileChip {
                    id: tagChip
                    required property string name
                    label: tagChip.name
                }
            }
        }
        Text {
            visible: more.profile.tags.count === 0
            text: qsTr("Keine Tags zugeordnet.")
            font.pixelSize: 14
            color: FlirtdexApp.theme.textMuted
        }
    }

    // 5. Notes.
    ProfileSection {
        objectName: "rankingProfile.notes"
        width: more.width
        icon: "notes_outlined"
        title: "Notizen"
        Text {
            width: parent.width
            text: qsTr(more.profile.notes)
            font.pixelSize: 14
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.text
        }
    }

    // 6. Personal insiders, while the feature is on.
    ProfileSection {
        objectName: "rankingProfile.insiders"
        width: more.width
        visible: more.profile.showsInsiders
        icon: "lightbulb_outline"
        title: "Persönliche Insider"
        ProfileTextList {
            model: more.profile.insiders
            count: more.profile.insiders.count
            emptyText: "Keine persönlichen Insider hinterlegt."
        }
    }

    // 7. Ratings as bars.
    ProfileSection {
        objectName: "rankingProfile.ratings"
        width: more.width
        icon: "star_rate_outlined"
        title: "Bewertungen"
        Repeater {
            model: more.profile.ratings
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
            visible: more.profile.ratings.count === 0
            text: qsTr("Noch keine Einzelbewertungen vorhanden.")
            font.pixelSize: 14
            color: FlirtdexApp.theme.textMuted
        }
    }

    // 8. Custom fields with a value.
    ProfileSection {
        objectName: "rankingProfile.customFields"
        width: more.width
        visible: more.profile.customFields.count > 0
        icon: "tune_outlined"
        title: "Zusätzliche Angaben"
        ProfileTextList {
            model: more.profile.customFields
            count: more.profile.customFields.count
            icon: "label_outline"
        }
    }

    // 9. Linked goals.
    ProfileSection {
        objectName: "rankingProfile.goals"
        width: more.width
        icon: "flag_outlined"
        title: "Verknüpfte Flirtdex-Ziele"
        ProfileTextList {
            model: more.profile.goals
            count: more.profile.goals.count
            icon: "checklist_outlined"
            emptyText: "Diese Person ist noch mit keinem Flirtdex-Ziel verknüpft."
        }
    }

    // 10. Timeline.
    ProfileSection {
        objectName: "rankingProfile.timeline"
        width: more.width
        icon: "timeline_outlined"
        title: "Timeline"
        Repeater {
            model: more.profile.timeline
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
            visible: more.profile.timeline.count === 0
            text: qsTr("Noch keine Timeline-Einträge vorhanden.")
            font.pixelSize: 14
            color: FlirtdexApp.theme.textMuted
        }
    }

    // 11. Interview answers.
    ProfileSection {
        objectName: "rankingProfile.interview"
        width: more.width
        icon: "forum_outlined"
        title: "Interview"
        ProfileTextList {
            model: more.profile.interview
            count: more.profile.interview.count
            emptyText: "Noch keine Interview-Antworten hinterlegt."
        }
    }
}
