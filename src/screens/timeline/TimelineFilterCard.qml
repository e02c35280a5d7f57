pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The filters of the timeline: the person, "Ab 1 ★", "Nach Bewertung" and
// the two days of the range. The state decides; this lays out.
Rectangle {
    id: card

    required property TimelinePageState timeline

    function choiceText(choice: var): string {
        return choice.label === undefined ? "" : qsTr(choice.label) + qsTr(choice.suffix);
    }

    // A date chip was pressed: toDate tells which one.
    signal dateRequested(bool toDate)

    objectName: "timeline.filterCard"
    implicitHeight: flow.implicitHeight + 28
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    Flow {
        id: flow
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        ComboBox {
            id: personBox
            objectName: "timeline.person"
            width: Math.min(280, flow.width)
            model: card.timeline.personChoices
            textRole: "label"
            valueRole: "value"
            currentIndex: card.timeline.personIndex
            displayText: card.choiceText(card.timeline.personChoice)
            Accessible.name: qsTr("Person") + ": " + personBox.displayText
            onActivated: (index) => card.timeline.choosePerson(index)
            delegate: ItemDelegate {
                id: choice
                required property var modelData
                required property int index
                width: personBox.width
                text: card.choiceText(choice.modelData)
                highlighted: personBox.highlightedIndex === choice.index
                FocusRing {}
            }
        }
        TimelineFilterChip {
            objectName: "timeline.rated"
            label: "Ab 1 ★"
            checkable: true
            checked: card.timeline.ratedOnly
            onToggled: card.timeline.ratedOnly = checked
        }
        TimelineFilterChip {
            objectName: "timeline.byRating"
            label: "Nach Bewertung"
            checkable: true
            checked: card.timeline.byRating
            onToggled: card.timeline.byRating = checked
        }
        TimelineFilterChip {
            objectName: "timeline.from"
            label: card.timeline.fromLabel
            iconName: "calendar_month_outlined"
            onClicked: card.dateRequested(false)
        }
        ToolButton {
            objectName: "timeline.clearFrom"
            visible: card.timeline.hasFrom
            contentItem: Icon { name: "close"; size: 18; color: FlirtdexApp.theme.textMuted }
            Accessible.name: qsTr("Von Datum entfernen")
            IconTip { text: "Von Datum entfernen" }
            onClicked: card.timeline.clearBound(false)
            FocusRing {}
        }
        TimelineFilterChip {
            objectName: "timeline.to"
            label: card.timeline.toLabel
            iconName: "calendar_month_outlined"
            onClicked: card.dateRequested(true)
        }
        ToolButton {
            objectName: "timeline.clearTo"
            visible: card.timeline.hasTo
            contentItem: Icon { name: "close"; size: 18; color: FlirtdexApp.theme.textMuted }
            Accessible.name: qsTr("Bis Datum entfernen")
            IconTip { text: "Bis Datum entfernen" }
            onClicked: card.timeline.clearBound(true)
            FocusRing {}
        }
    }
}
