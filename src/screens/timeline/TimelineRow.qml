pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One row of the timeline list: a year group's head or an event card, as
// the model says; the other one stays hidden.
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
    implicitHeight: row.header ? yearHead.implicitHeight : eventCard.implicitHeight + 8

    TimelineYearHeader {
        id: yearHead
        visible: row.header
        width: parent.width
        year: row.year
        collapsed: row.collapsed
        countParts: row.countParts
        highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
        onClicked: row.toggleRequested()
    }
    TimelineEventCard {
        id: eventCard
        visible: !row.header
        width: parent.width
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
