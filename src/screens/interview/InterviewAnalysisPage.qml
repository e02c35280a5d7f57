pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The interview analysis, opened on top of the window from the interview:
// the strongest match, the match ranking, the categories that work best and
// a hint about the weakest match. It follows every change while open.
OverlayFrame {
    id: page

    required property AppShellState shell

    objectName: "interviewAnalysis"
    title: "Interview-Analyse"

    InterviewAnalysisState {
        id: analysis
        active: page.visible
    }

    BusyIndicator {
        objectName: "interviewAnalysis.busy"
        anchors.centerIn: parent
        running: analysis.busy
        visible: analysis.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "interviewAnalysis.empty"
        anchors.fill: parent
        visible: analysis.empty
        icon: "star_outline"
        message: "Vergib im Interview Sterne, damit hier passende Auswertungen entstehen."
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        visible: !analysis.busy && !analysis.empty
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            x: 24
            width: scroller.availableWidth - 48
            spacing: 14

            Item { implicitHeight: 10 }
            Rectangle {
                objectName: "interviewAnalysis.top"
                Layout.fillWidth: true
                implicitHeight: topColumn.implicitHeight + 40
                radius: FlirtdexApp.theme.cardRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#6F4CFF" }
                    GradientStop { position: 1; color: "#26A7DE" }
                }
                ColumnLayout {
                    id: topColumn
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 6
                    Label {
                        text: qsTr("Dein stärkster Match")
                        color: "white"
                    }
                    Label {
                        objectName: "interviewAnalysis.topName"
                        Layout.fillWidth: true
                        text: qsTr(analysis.topName)
                        font.pixelSize: 30
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: "white"
                    }
                    Label {
                        objectName: "interviewAnalysis.topLine"
                        Layout.fillWidth: true
                        text: Translated.line(analysis.topParts)
                        wrapMode: Text.Wrap
                        color: "white"
                    }
                }
            }
            Label {
                Layout.topMargin: 6
                text: qsTr("Match-Ranking")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            InterviewAnalysisCard {
                objectName: "interviewAnalysis.ranking"
                Layout.fillWidth: true
                rows: analysis.persons
                ranked: true
            }
            Label {
                Layout.topMargin: 6
                text: qsTr("Was bei dir am besten funktioniert")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            InterviewAnalysisCard {
                objectName: "interviewAnalysis.categories"
                Layout.fillWidth: true
                rows: analysis.categories
                ranked: false
            }
            Rectangle {
                objectName: "interviewAnalysis.reflection"
                Layout.fillWidth: true
                visible: analysis.reflectionParts.length > 0
                implicitHeight: reflectionRow.implicitHeight + 32
                radius: FlirtdexApp.theme.cardRadius
                color: FlirtdexApp.theme.card
                border.width: 1
                border.color: FlirtdexApp.theme.cardBorder
                RowLayout {
                    id: reflectionRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "tips_and_updates_outlined"
                        color: FlirtdexApp.theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            text: qsTr("Reflexionshinweis")
                            font.weight: Font.DemiBold
                            color: FlirtdexApp.theme.text
                        }
                        Label {
                            objectName: "interviewAnalysis.reflectionText"
                            Layout.fillWidth: true
                            text: Translated.line(analysis.reflectionParts)
                            wrapMode: Text.Wrap
                            color: FlirtdexApp.theme.textMuted
                        }
                    }
                }
            }
            Item { implicitHeight: 14 }
        }
    }
}
