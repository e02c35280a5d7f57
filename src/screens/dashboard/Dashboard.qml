pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
        anchors.fill: parent
        visible: !dashboard.busy
        contentHeight: column.implicitHeight + 24

        ColumnLayout {
            id: column
            width: scroller.width - 16
            spacing: 24

            Flow {
                objectName: "dashboard.tiles"
                Layout.fillWidth: true
                spacing: 14
                Repeater {
                    model: dashboard.tiles
                    MetricTile {}
                }
            }

            GridLayout {
                Layout.fillWidth: true
                visible: !dashboard.privacy
                columns: column.width >= 900 ? 2 : 1
                columnSpacing: 20
                rowSpacing: 24

                SectionCard {
                    objectName: "dashboard.quickCheck"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    heading: "Schnellcheck"
                    Flow {
                        Layout.fillWidth: true
                        spacing: 10
                        Repeater {
                            model: dashboard.quickChecks
                            QuickCheckItem {}
                        }
                    }
                }
                SectionCard {
                    objectName: "dashboard.activity"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    heading: "Aktivität auf einen Blick"
                    FigureLineRow {
                        objectName: "dashboard.eventsThisMonth"
                        Layout.fillWidth: true
                        icon: "calendar_month_outlined"
                        title: "Begegnungen diesen Monat"
                        detail: ""
                        trailing: dashboard.eventsThisMonth
                        progress: 0
                    }
                    FigureLineRow {
                        objectName: "dashboard.meanStars"
                        Layout.fillWidth: true
                        icon: "star_outline"
                        title: "Ø Ereignisbewertung"
                        detail: ""
                        trailing: dashboard.meanStars
                        progress: 0
                    }
                    FigureLineRow {
                        objectName: "dashboard.lastListed"
                        Layout.fillWidth: true
                        icon: "person_add_alt_1_outlined"
                        title: "Zuletzt gelistet"
                        detail: dashboard.lastListed
                        trailing: ""
                        progress: 0
                    }
                }
                SectionCard {
                    objectName: "dashboard.topRanking"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    heading: "Top-Ranking"
                    LineList {
                        Layout.fillWidth: true
                        model: dashboard.topRanking
                        count: dashboard.topRanking.count
                        icon: "workspace_premium_outlined"
                        emptyText: dashboard.topRankingEmpty
                    }
                }
                SectionCard {
                    objectName: "dashboard.goals"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    heading: "Aktuelles Flirtdex"
                    LineList {
                        Layout.fillWidth: true
                        model: dashboard.newestGoals
                        count: dashboard.newestGoals.count
                        icon: "flag_outlined"
                        emptyText: dashboard.newestGoalsEmpty
                        showsProgress: true
                    }
                }
                SectionCard {
                    objectName: "dashboard.latestEvents"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    heading: "Letzte Aktivität"
                    LineList {
                        Layout.fillWidth: true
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
