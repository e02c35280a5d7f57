import QtQuick
import QtQuick.Controls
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

    // One scrolling column; the ranking has a row per person with starred
    // answers, so the column is a list: the top card and the heading above
    // the rows, the categories and the hint below them.
    ListView {
        id: list
        objectName: "interviewAnalysis.list"
        // The cards' left edge and width.
        readonly property real cardX: 24
        readonly property real cardWidth: list.width - 48
        // Until the user scrolls, the list stays at its top while the header
        // grows (its texts laid out, the analysis arriving).
        property bool moved: false

        width: parent.width
        height: parent.height
        visible: !analysis.busy && !analysis.empty
        clip: true
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        model: analysis.ranking
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Match-Ranking")
        onMovementStarted: list.moved = true
        onCountChanged: if (!list.moved) list.positionViewAtBeginning()
        ScrollBar.vertical: ScrollBar {}
        // Nothing here can be tapped: the keyboard scrolls as on every page.
        Keys.onPressed: event => {
            event.accepted = Scrolling.byKey(list, event.key);
            list.moved = list.moved || event.accepted;
        }

        // The header and footer name the list unqualified: this Qt version
        // cannot build a bound component as a list's header or footer.
        // qmllint disable unqualified
        header: Column {
            width: list.width
            spacing: 14
            onHeightChanged: if (!list.moved) list.positionViewAtBeginning()

            Item { width: 1; height: 10 }
            Rectangle {
                objectName: "interviewAnalysis.top"
                x: list.cardX
                width: list.cardWidth
                height: topColumn.height + 40
                radius: FlirtdexApp.theme.cardRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#6F4CFF" }
                    GradientStop { position: 1; color: "#26A7DE" }
                }
                Column {
                    id: topColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 6
                    Text {
                        text: qsTr("Dein stärkster Match")
                        font.pixelSize: 14
                        color: "white"
                    }
                    Text {
                        objectName: "interviewAnalysis.topName"
                        width: topColumn.width
                        text: qsTr(analysis.topName)
                        font.pixelSize: 30
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: "white"
                    }
                    Text {
                        objectName: "interviewAnalysis.topLine"
                        width: topColumn.width
                        text: Translated.line(analysis.topParts)
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                        color: "white"
                    }
                }
            }
            Text {
                id: headingRanking
                x: list.cardX
                text: qsTr("Match-Ranking")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: headingRanking.text
            }
            // The top of the ranking's card: its rounded corners and border.
            Item {
                x: list.cardX
                width: list.cardWidth
                height: FlirtdexApp.theme.cardRadius
                clip: true
                Rectangle {
                    width: parent.width
                    height: parent.height * 3
                    radius: FlirtdexApp.theme.cardRadius
                    color: FlirtdexApp.theme.card
                    border.width: 1
                    border.color: FlirtdexApp.theme.cardBorder
                }
            }
        }

        delegate: InterviewRankRow {
            width: list.width
            cardX: list.cardX
            cardWidth: list.cardWidth
        }

        footer: Column {
            width: list.width
            spacing: 14

            // The bottom of the ranking's card.
            Item {
                x: list.cardX
                width: list.cardWidth
                height: FlirtdexApp.theme.cardRadius
                clip: true
                Rectangle {
                    y: -parent.height * 2
                    width: parent.width
                    height: parent.height * 3
                    radius: FlirtdexApp.theme.cardRadius
                    color: FlirtdexApp.theme.card
                    border.width: 1
                    border.color: FlirtdexApp.theme.cardBorder
                }
            }
            Text {
                id: headingCategories
                x: list.cardX
                text: qsTr("Was bei dir am besten funktioniert")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: headingCategories.text
            }
            InterviewAnalysisCard {
                objectName: "interviewAnalysis.categories"
                x: list.cardX
                width: list.cardWidth
                rows: analysis.categories
            }
            Rectangle {
                objectName: "interviewAnalysis.reflection"
                x: list.cardX
                width: list.cardWidth
                visible: analysis.reflectionParts.length > 0
                height: reflectionTexts.height + 32
                radius: FlirtdexApp.theme.cardRadius
                color: FlirtdexApp.theme.card
                border.width: 1
                border.color: FlirtdexApp.theme.cardBorder
                Icon {
                    id: reflectionIcon
                    x: 16
                    y: 16
                    name: "tips_and_updates_outlined"
                    color: FlirtdexApp.theme.primary
                }
                Column {
                    id: reflectionTexts
                    x: reflectionIcon.x + reflectionIcon.size + 14
                    y: 16
                    width: parent.width - reflectionTexts.x - 16
                    spacing: 4
                    Text {
                        text: qsTr("Reflexionshinweis")
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: FlirtdexApp.theme.text
                    }
                    Text {
                        objectName: "interviewAnalysis.reflectionText"
                        width: reflectionTexts.width
                        text: Translated.line(analysis.reflectionParts)
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                        color: FlirtdexApp.theme.textMuted
                    }
                }
            }
            Item { width: 1; height: 0 }
        }
        // qmllint enable unqualified
    }
}
