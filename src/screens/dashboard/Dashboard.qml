pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The start page: four metric tiles, then (outside privacy mode) the quick
// check, the activity card, the top ranking, the newest goals and the
// latest timeline entries, two cards side by side on a wide window.
PageFrame {
    id: page
    objectName: "dashboardPage"

    required property AppShellState shell

    title: dashboard.title
    subtitle: dashboard.subtitle

    DashboardState {
        id: dashboard
        objectName: "dashboardState"
        // The start page reads while the window is built behind the start-up
        // screen, so its content is there at the cross-fade.
        active: page.visible || !page.shell.started
        privacy: page.shell.privacy
    }

    BusyIndicator {
        objectName: "dashboard.busy"
        anchors.centerIn: parent
        running: dashboard.busy
        visible: dashboard.busy
        Accessible.name: qsTr("Wird geladen …")
    }

    PageScroller {
        id: scroller
        objectName: "dashboard.scroller"
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        visible: !dashboard.busy
        contentHeight: column.implicitHeight + 24

        // Columns and a grid, not layouts: every width is bound while the
        // page is built, so each text is laid out once.
        Column {
            id: column
            width: scroller.width - 16
            spacing: 24

            Flow {
                objectName: "dashboard.tiles"
                width: parent.width
                spacing: 14
                Repeater {
                    model: dashboard.tiles
                    MetricTile {
                        onOpened: (people) => page.shell.showPeople(people)
                    }
                }
            }

            SectionCard {
                objectName: "dashboard.reminders"
                width: parent.width
                visible: dashboard.remindersShown
                heading: "Erinnerungen"
                Text {
                    objectName: "dashboard.reminderCount"
                    width: parent.width
                    text: Translated.filled(dashboard.reminderCountText, dashboard.reminderCountValue)
                    font.pixelSize: 14
                    color: FlirtdexApp.theme.textMuted
                }
                Repeater {
                    model: dashboard.reminders
                    ReminderRow {
                        onOpened: (personId) => page.shell.openOverlay("PersonDetail.qml", { personId: personId })
                        onDismissed: (key) => dashboard.dismissReminder(key)
                    }
                }
            }

            Grid {
                id: cards
                readonly property real cellWidth: (cards.width - cards.columnSpacing * (cards.columns - 1)) / cards.columns
                width: parent.width
                visible: !dashboard.privacy
                columns: column.width >= 900 ? 2 : 1
                columnSpacing: 20
                rowSpacing: 24

                SectionCard {
                    objectName: "dashboard.quickCheck"
                    width: cards.cellWidth
                    heading: "Schnellcheck"
                    Flow {
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: dashboard.quickChecks
                            QuickCheckItem {
                                onOpened: (people) => page.shell.showPeople(people)
                            }
                        }
                    }
                }
                SectionCard {
                    objectName: "dashboard.activity"
                    width: cards.cellWidth
                    heading: "Aktivität auf einen Blick"
                    FigureLineRow {
                        objectName: "dashboard.eventsThisMonth"
                        icon: "calendar_month_outlined"
                        title: "Begegnungen diesen Monat"
                        detail: ""
                        trailing: dashboard.eventsThisMonth
                        progress: 0
                    }
                    FigureLineRow {
                        objectName: "dashboard.meanStars"
                        icon: "star_outline"
                        title: "Ø Ereignisbewertung"
                        detail: ""
                        trailing: dashboard.meanStars
                        progress: 0
                    }
                    FigureLineRow {
                        objectName: "dashboard.lastListed"
                        icon: "person_add_alt_1_outlined"
                        title: "Zuletzt gelistet"
                        detail: dashboard.lastListed
                        trailing: ""
                        progress: 0
                    }
                }
                SectionCard {
                    objectName: "dashboard.topRanking"
                    width: cards.cellWidth
                    heading: "Top-Ranking"
                    LineList {
                        model: dashboard.topRanking
                        count: dashboard.topRanking.count
                        icon: "workspace_premium_outlined"
                        emptyText: dashboard.topRankingEmpty
                    }
                }
                SectionCard {
                    objectName: "dashboard.goals"
                    width: cards.cellWidth
                    heading: "Aktuelles Flirtdex"
                    LineList {
                        model: dashboard.newestGoals
                        count: dashboard.newestGoals.count
                        icon: "flag_outlined"
                        emptyText: dashboard.newestGoalsEmpty
                        showsProgress: true
                    }
                }
                SectionCard {
                    objectName: "dashboard.latestEvents"
                    width: cards.cellWidth
                    heading: "Letzte Aktivität"
                    LineList {
                        model: dashboard.latestEvents
                        count: dashboard.latestEvents.count
                        icon: "timeline"
                        emptyText: dashboard.latestEventsEmpty
                    }
                }
            }
        }
    }
}
