import QtQuick
import Flirtdex

// One row of the timeline list: a year group's head or an event card, as
// the model says.
Item {
    id: row

    required property int index
    required property bool header
    required property string year
    required property bool collapsed
    required property var countParts
    required property string eventId
    required property var title
    required property string dayText
    required property string monthText
    required property string personLabel
    required property bool ended
    required property string typeLabel
    required property string ratingLabel
    required property string shortText
    required property var tags

    signal toggleRequested()
    signal openRequested()
    signal editRequested()
    signal deleteRequested()

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: row.header ? content.implicitHeight : content.implicitHeight + 8

    // Only the part the row shows is built: most rows are events, and a
    // hidden year head in each of them would be created for nothing. The two
    // components are not bound: this Qt version cannot create a bound one in
    // a delegate that the list builds asynchronously.
    Loader {
        id: content
        width: parent.width
        sourceComponent: row.header ? yearHead : eventCard
    }
    // qmllint disable unqualified
    Component {
        id: yearHead
        TimelineYearHeader {
            year: row.year
            collapsed: row.collapsed
            countParts: row.countParts
            highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
            onClicked: row.toggleRequested()
        }
    }
    Component {
        id: eventCard
        TimelineEventCard {
            eventId: row.eventId
            title: row.title ?? ""
            dayText: row.dayText
            monthText: row.monthText
            personLabel: row.personLabel
            ended: row.ended
            typeLabel: row.typeLabel
            ratingLabel: row.ratingLabel
            shortText: row.shortText
            tags: row.tags
            highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
            onOpenRequested: row.openRequested()
            onEditRequested: row.editRequested()
            onDeleteRequested: row.deleteRequested()
        }
    }
    // qmllint enable unqualified
}
