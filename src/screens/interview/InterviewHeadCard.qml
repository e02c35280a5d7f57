pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The top card of the interview: the note, the way to the analysis, the
// person choice, the ended-contact notice and the progress.
Rectangle {
    id: card

    required property InterviewPageState interview

    signal analysisRequested()

    objectName: "interview.headCard"
    implicitHeight: column.height + 36
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    // A column, not a layout: its width is known while the page is built,
    // so its texts are laid out once.
    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 12

        Text {
            width: parent.width
            text: qsTr("Nur für volljährige, einvernehmliche Begegnungen. Notiere nur Dinge, die du verantwortungsvoll und diskret behandeln kannst.")
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: FlirtdexApp.theme.text
        }
        OutlinedButton {
            objectName: "interview.analysis"
            x: parent.width - width
            label: "Analyse"
            iconName: "insights_outlined"
            onClicked: card.analysisRequested()
        }
        LabeledChoice {
            id: personChoice
            objectName: "interview.person"
            width: parent.width
            label: "Person auswählen"
            icon: "person_outline"
            model: card.interview.personChoices
            textRole: "name"
            valueRole: "id"
            currentIndex: card.interview.personIndex
            onActivated: card.interview.choosePerson(personChoice.currentIndex)
        }
        Text {
            objectName: "interview.endedNotice"
            width: parent.width
            visible: card.interview.ended
            text: qsTr("⛔ Kontakt beendet: Interviewdaten bleiben sichtbar, das Profil wird jedoch nicht als aktueller Match gewertet.")
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: "#FF5252"
        }
        ProgressBar {
            objectName: "interview.progress"
            width: parent.width
            value: card.interview.progress
            Accessible.name: progressText.text
        }
        Text {
            id: progressText
            objectName: "interview.progressText"
            text: Translated.line(card.interview.progressParts)
            font.pixelSize: 14
            color: FlirtdexApp.theme.textMuted
        }
    }
}
