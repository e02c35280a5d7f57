pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The rankings page: the period choice, one card per ranked person and,
// with a period, the chart commentary below the list. A tap on a person
// opens the person's ranking profile on top of the window.
PageFrame {
    id: page
    objectName: "rankingsPage"

    required property AppShellState shell

    function openProfile(personId: string): void {
        page.shell.openOverlay("RankingProfilePage.qml",
                               { personId: personId, days: rankings.period > 0 ? rankings.period : 30 });
    }

    title: "Rankings"
    subtitle: "Bei gleicher Wertung stehen Favoriten zuerst, danach wird nach Name sortiert."

    RankingsPageState {
        id: rankings
        objectName: "rankingsState"
        active: page.visible
    }

    BusyIndicator {
        objectName: "rankings.busy"
        anchors.centerIn: parent
        running: rankings.busy
        visible: rankings.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "rankings.empty"
        anchors.fill: parent
        visible: rankings.empty
        icon: "leaderboard_outlined"
        message: "Bewerte Personen, um ein Ranking zu sehen."
    }

    // The list's header and footer would be built outside this file's bound
    // context, so the chips sit above the list and the commentary inside it.
    // Anchors, not a layout: the widths are known while the page is built.
    Item {
        anchors.fill: parent
        visible: !rankings.busy && !rankings.empty

        Flow {
            id: periods
            objectName: "rankings.periods"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 8

            PeriodChip {
                objectName: "rankings.period.none"
                label: "Veränderungen ausblenden"
                checkable: true
                checked: rankings.period === 0
                onClicked: rankings.period = 0
            }
            Repeater {
                model: rankings.periodChoices
                PeriodChip {
                    id: presetChip
                    required property var modelData
                    objectName: "rankings.period." + presetChip.modelData.days
                    label: presetChip.modelData.label
                    checkable: true
                    checked: rankings.period === presetChip.modelData.days
                    onClicked: rankings.period = presetChip.modelData.days
                }
            }
            PeriodChip {
                objectName: "rankings.customPeriod"
                label: "Eigener Zeitraum"
                iconName: "edit_calendar_outlined"
                onClicked: periodDialog.openDialog()
            }
        }
        ListView {
            id: list
            objectName: "rankings.list"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: periods.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            // The commentary is the list's last row: it lies in the list's
            // content, in the room the bottom margin keeps below the rows, so
            // it scrolls with them instead of taking the window's foot.
            bottomMargin: commentary.visible ? commentary.height + 8 : 0
            clip: true
            spacing: 8
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: rankings.rows
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Rankings")
            // The bar runs in a gutter of its own beside the rows, not over
            // their scores.
            anchors.rightMargin: listBar.implicitWidth + 2
            ScrollBar.vertical: ScrollBar {
                id: listBar
                parent: list.parent
                x: list.x + list.width + 2
                y: list.y
                height: list.height
            }
            ChartCommentary {
                id: commentary
                objectName: "rankings.commentary"
                parent: list.contentItem
                y: list.originY + list.contentHeight + 8
                width: list.width
                visible: rankings.showsCommentary
                hasComparison: rankings.commentaryHasComparison
                heading: rankings.commentaryHeading
                pieces: rankings.commentaryPieces
            }
            delegate: RankingRow {
                id: rankingRow
                onOpenRequested: page.openProfile(rankingRow.personId)
            }
            // The arrows move through the rows; Enter opens the current one.
            Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as RankingRow)?.openRequested(); }
            Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as RankingRow)?.openRequested(); }
        }
    }

    DialogLoader {
        id: periodDialog
        file: "CustomPeriodDialog.qml"
        initial: ({ rankings: rankings })
        function openDialog(): void {
            (periodDialog.made() as CustomPeriodDialog).openDialog();
        }
    }
}
