pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// "Interview-Antwort": the question, five stars (pressing the chosen star
// again clears it) and the private answer. Enter in the answer adds a line;
// "Speichern" saves text and stars, "Abbrechen" and Escape save nothing.
AppDialog {
    id: dialog
    privateContent: true

    signal message(string text)

    function openFor(personId: string, question: var): void {
        answerState.loadQuestion(personId, question);
        answerField.text = answerState.answer;
        formState.start();
        dialog.open();
        answerField.area.forceActiveFocus();
    }

    title: "Interview-Antwort"
    preferredWidth: 620
    // Once text or stars are changed, a click outside leaves the dialog open.
    edited: formState.edited

    InterviewAnswerState {
        id: answerState
        onMessage: (text) => dialog.message(text)
    }
    FormState {
        id: formState
        values: [answerField.text, answerState.filled]
    }

    ColumnLayout {
        implicitWidth: 520
        width: parent ? parent.width : implicitWidth
        spacing: 12

        Label {
            objectName: "answerDialog.question"
            Layout.fillWidth: true
            text: qsTr(answerState.question)
            wrapMode: Text.Wrap
            font.weight: Font.DemiBold
        }
        Label {
            text: qsTr("Sterne (optional)")
            color: FlirtdexApp.theme.textMuted
        }
        Row {
            spacing: 2
            Repeater {
                // Five fixed buttons: a new rating changes how they look,
                // never which buttons there are.
                model: 5
                ToolButton {
                    id: star
                    required property int index
                    readonly property bool filled: answerState.filled[star.index] === true
                    objectName: "answerDialog.star" + (star.index + 1)
                    contentItem: Icon {
                        name: star.filled ? "star" : "star_border"
                        size: 30
                        color: "#FFC107"
                    }
                    Accessible.name: (star.index + 1) + " ★"
                    Accessible.checkable: true
                    Accessible.checked: star.filled
                    onClicked: answerState.pressStar(star.index + 1)
                    FocusRing {}
                }
            }
        }
        LabeledArea {
            id: answerField
            objectName: "answerDialog.answer"
            Layout.fillWidth: true
            label: "Deine private Antwort"
            minimumLines: 5
            maximumLines: 5
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Text und Sterne sind unabhängig optional.")
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: FlirtdexApp.theme.textMuted
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "answerDialog.cancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "answerDialog.save"
                label: "Speichern"
                onClicked: {
                    answerState.save(answerField.text);
                    dialog.close();
                }
            }
        }
    }
}
