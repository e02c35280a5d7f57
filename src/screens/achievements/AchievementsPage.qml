pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The achievements page: the header with the unlocked levels, then the
// board, one card per level of every family, in as many columns as fit.
PageFrame {
    id: page
    objectName: "achievementsPage"

    required property AppShellState shell

    title: "Achievements"
    subtitle: "Kleine Meilensteine für große Datenbank-Energie."

    AchievementsPageState {
        id: achievements
        objectName: "achievementsState"
        active: page.visible
    }

    BusyIndicator {
        objectName: "achievements.busy"
        anchors.centerIn: parent
        running: achievements.busy
        visible: achievements.busy
        Accessible.name: qsTr("Wird geladen …")
    }

    // A grid's header would be built outside this file's bound context, so
    // the header card sits above the grid.
    Rectangle {
        id: headerCard
        objectName: "achievements.header"
        width: parent.width - 12
        visible: !achievements.busy
        implicitHeight: headerColumn.implicitHeight + 36
        radius: FlirtdexApp.theme.cardRadius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: FlirtdexApp.theme.banner }
            GradientStop { position: 1; color: FlirtdexApp.theme.bannerEnd }
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: achievements.headline + " "
                         + qsTr("Erfolge freigeschaltet · Stufen wachsen mit deinem Archiv.")
        Column {
            id: headerColumn
            x: 18
            y: 18
            width: headerCard.width - 36
            spacing: 4
            Text {
                objectName: "achievements.headline"
                text: achievements.headline
                font.pixelSize: 34
                font.weight: Font.Bold
                color: FlirtdexApp.theme.onBanner
            }
            Text {
                width: parent.width
                text: qsTr("Erfolge freigeschaltet · Stufen wachsen mit deinem Archiv.")
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: FlirtdexApp.theme.onBanner
            }
        }
    }

    GridView {
        id: board
        objectName: "achievements.board"
        readonly property int columns: Math.max(1, Math.floor(board.width / 300))

        anchors.fill: parent
        anchors.topMargin: headerCard.height + 16
        visible: !achievements.busy
        clip: true
        cellWidth: board.width / board.columns
        cellHeight: 140
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        model: achievements.levels
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Achievements")
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: cell
            required property int index
            required property string title
            required property string description
            required property string icon
            required property color tint
            required property bool unlocked
            required property real progress
            required property string progressText
            width: board.cellWidth
            height: board.cellHeight
            AchievementCard {
                width: cell.width - 12
                height: cell.height - 12
                index: cell.index
                title: cell.title
                description: cell.description
                icon: cell.icon
                tint: cell.tint
                unlocked: cell.unlocked
                progress: cell.progress
                progressText: cell.progressText
                highlighted: cell.GridView.isCurrentItem && board.activeFocus
            }
        }
    }
}
