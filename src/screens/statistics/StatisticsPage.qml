pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The statistics page: the way to the compatibility analysis, five tiles,
// the means, the ranking distribution, the activity over the months and
// the status overview.
PageFrame {
    id: page
    objectName: "statisticsPage"

    required property AppShellState shell

    title: "Statistiken"
    subtitle: "Aus deinen lokalen Einträgen berechnet – fehlende Bewertungen zählen nicht als Null."

    StatisticsPageState {
        id: statistics
        objectName: "statisticsState"
        active: page.visible
    }

    BusyIndicator {
        objectName: "statistics.busy"
        anchors.centerIn: parent
        running: statistics.busy
        visible: statistics.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "statistics.empty"
        anchors.fill: parent
        visible: statistics.empty
        icon: "insights_outlined"
        message: "Sobald du Personen oder Timeline-Einträge anlegst, erscheinen hier Auswertungen."
    }

    PageScroller {
        id: scroller
        objectName: "statistics.scroller"
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        visible: !statistics.busy && !statistics.empty
        contentHeight: column.implicitHeight + 24

        // Columns and a grid, not layouts: every width is bound while the
        // page is built, so each text is laid out once.
        Column {
            id: column
            width: scroller.width - 16
            spacing: 24

            ItemDelegate {
                id: compatibilityLink
                objectName: "statistics.compatibilityLink"
                width: parent.width
                padding: 16
                onClicked: page.shell.openOverlay("CompatibilityAnalysisPage.qml", {})
                Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) compatibilityLink.clicked(); }
                Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) compatibilityLink.clicked(); }
                Accessible.name: qsTr("Kompatibilitäts-Analyse")
                Accessible.description: qsTr("Vergleicht Profile anhand von Bewertungen, Interview, Timeline, Flirtdex und Profilangaben.")
                background: Rectangle {
                    radius: FlirtdexApp.theme.cardRadius
                    color: compatibilityLink.hovered ? Qt.alpha(FlirtdexApp.theme.primary, 0.12)
                                                     : FlirtdexApp.theme.card
                    border.width: compatibilityLink.visualFocus ? 2 : 1
                    border.color: compatibilityLink.visualFocus ? FlirtdexApp.theme.primary
                                                                : FlirtdexApp.theme.cardBorder
                }
                // Its width is known while it is built: the line wraps once.
                contentItem: LinkContent {
                    width: compatibilityLink.width - compatibilityLink.leftPadding - compatibilityLink.rightPadding
                    icon: "psychology_alt_outlined"
                    title: "Kompatibilitäts-Analyse"
                    detail: "Vergleicht Profile anhand von Bewertungen, Interview, Timeline, Flirtdex und Profilangaben."
                }
                FocusRing {}
            }

            Flow {
                objectName: "statistics.tiles"
                width: parent.width
                spacing: 14
                Repeater {
                    model: statistics.tiles
                    MetricTile {
                        onOpened: (people) => page.shell.showPeople(people)
                    }
                }
            }

            Grid {
                id: cards
                readonly property real cellWidth: (cards.width - cards.columnSpacing * (cards.columns - 1)) / cards.columns
                width: parent.width
                columns: column.width >= 900 ? 2 : 1
                columnSpacing: 20
                rowSpacing: 24

                SectionCard {
                    objectName: "statistics.ratings"
                    width: cards.cellWidth
                    heading: "Bewertungen"
                    StatValue {
                        objectName: "statistics.meanScore"
                        width: parent.width
                        icon: "analytics_outlined"
                        value: statistics.meanScore
                        caption: "Ø Gesamtwertung"
                    }
                    StatValue {
                        objectName: "statistics.meanStars"
                        width: parent.width
                        icon: "star_outline"
                        value: statistics.meanStars
                        caption: "Ø Ereigniswertung"
                    }
                    StatValue {
                        objectName: "statistics.bestScore"
                        width: parent.width
                        icon: "emoji_events_outlined"
                        value: statistics.bestScore
                        caption: "Beste Bewertung"
                    }
                }
                SectionCard {
                    objectName: "statistics.distribution"
                    width: cards.cellWidth
                    visible: statistics.distribution.count > 0
                    heading: "Ranking-Verteilung"
                    Repeater {
                        model: statistics.distribution
                        ScoreBarRow {
                            id: scoreBar
                            required property real fill
                            required property string score
                            width: parent.width
                            fraction: scoreBar.fill
                            value: scoreBar.score
                        }
                    }
                }
                SectionCard {
                    objectName: "statistics.activity"
                    width: cards.cellWidth
                    heading: "Aktivität"
                    StatValue {
                        objectName: "statistics.activeYears"
                        width: parent.width
                        icon: "calendar_month_outlined"
                        value: statistics.activeYears
                        caption: "Aktive Jahre"
                    }
                    StatValue {
                        objectName: "statistics.mostEncounters"
                        width: parent.width
                        icon: "location_history_outlined"
                        value: statistics.mostEncounters
                        caption: "Meiste Begegnungen"
                    }
                    ActivityChart {
                        objectName: "statistics.activityChart"
                        width: parent.width
                        model: statistics.months
                        peak: statistics.monthsPeak
                        empty: statistics.monthsEmpty
                        summary: statistics.monthsSummary
                    }
                }
                SectionCard {
                    objectName: "statistics.statuses"
                    width: cards.cellWidth
                    heading: "Statusübersicht"
                    Repeater {
                        model: statistics.statusOverview
                        Item {
                            id: statusRow
                            required property string name
                            required property int count
                            required property string people
                            objectName: "figure." + statusRow.people
                            width: parent.width
                            height: statusName.height
                            Accessible.role: Accessible.Button
                            Accessible.name: qsTr(statusRow.name) + ": " + statusRow.count
                            Accessible.onPressAction: page.shell.showPeople(statusRow.people)
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: page.shell.showPeople(statusRow.people)
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10
                                height: 10
                                radius: 5
                                color: FlirtdexApp.theme.primary
                            }
                            Text {
                                id: statusName
                                x: 20
                                width: statusRow.width - statusName.x - statusCount.width - 10
                                text: qsTr(statusRow.name)
                                elide: Text.ElideRight
                                font.pixelSize: 14
                                color: FlirtdexApp.theme.text
                            }
                            Text {
                                id: statusCount
                                x: statusRow.width - statusCount.width
                                text: statusRow.count
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: FlirtdexApp.theme.text
                            }
                        }
                    }
                }
            }
        }
    }
}
