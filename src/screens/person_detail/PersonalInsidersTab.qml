pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// "Persönliche Insider": private notes, shared insiders and memories.
PersonNotesTab {
    objectName: "personDetail.insiders"
    kind: PersonNotesState.Insiders
}
