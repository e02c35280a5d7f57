pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// "Negative Ereignisse": bad incidents, which the analysis counts as warnings.
PersonNotesTab {
    objectName: "personDetail.negativeEvents"
    kind: PersonNotesState.NegativeEvents
}
