pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The top card of the interview: the note, the way to the analysis, the
// person choice, the ended-contact notice and the progress.
Rectangle {
    id: card

    required property InterviewPageState interview

    signal analysisRequested()

    objectName: "interview.headCard"
    implicitHeight: column.implicitHeight + 36
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 18
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("Nur für volljährige, einvernehmliche Begegnungen. Notiere nur Dinge, die du verantwortungsvoll und diskret behandeln kannst.")
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.text
        }
        OutlinedButton {
            objectName: "interview.analysis"
            Layout.alignment: Qt.AlignRight
            label: "Analyse"
            iconName: "insights_outlined"
            onClicked: card.analysisRequested()
        }
        LabeledChoice {
            id: personChoice
            objectName: "interview.person"
            Layout.fillWidth: true
            label: "Person auswählen"
            icon: "person_outline"
            model: card.interview.personChoices
            textRole: "name"
            valueRole: "id"
            currentIndex: card.interview.personIndex
            onActivated: card.interview.choosePerson(personChoice.currentIndex)
        }
        Label {
            objectName: "interview.endedNotice"
            Layout.fillWidth: true
            visible: card.interview.ended
            text: qsTr("⛔ Kontakt beendet: Interviewdaten bleiben sichtbar, das Profil wird jedoch nicht als aktueller Match gewertet.")
            wrapMode: Text.Wrap
            color: "#FF5252"
        }
        ProgressBar {
            objectName: "interview.progress"
            Layout.fillWidth: true
            value: card.interview.progress
            Accessible.name: progressText.text
        }
        Label {
            id: progressText
            objectName: "interview.progressText"
            text: Translated.line(card.interview.progressParts)
            color: FlirtdexApp.theme.textMuted
        }
    }
}
