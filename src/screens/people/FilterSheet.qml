pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// "Personen filtern": every control changes the working copy only; "Filter
// anwenden" hands it to the page, any other way of closing forgets it. Not a
// dialog: Enter does not apply.
PeopleSheet {
    id: sheet
    objectName: "people.filterSheet"

    required property PeoplePageState people
    readonly property FilterSheetState working: sheet.people.filterSheet

    function openSheet(): void {
        sheet.people.openFilterSheet();
        sheet.open();
    }

    title: "Personen filtern"
    onOpened: statusChoice.choice.forceActiveFocus()

    Label {
        Layout.fillWidth: true
        text: qsTr("Personen filtern")
        font.pixelSize: 22
        font.weight: Font.DemiBold
    }
    LabeledChoice {
        id: statusChoice
        objectName: "people.statusChoice"
        Layout.fillWidth: true
        label: "Status"
        icon: "flag_outlined"
        model: sheet.working.statusChoices
        textRole: "name"
        valueRole: "id"
        currentIndex: sheet.working.statusIndex
        onActivated: sheet.working.statusIndex = statusChoice.currentIndex
        KeyNavigation.tab: favoritesSwitch
    }
    SwitchDelegate {
        id: favoritesSwitch
        objectName: "people.favoritesSwitch"
        Layout.fillWidth: true
        text: qsTr("Nur Favoriten")
        Accessible.name: qsTr("Nur Favoriten")
        checked: sheet.working.favoritesOnly
        onToggled: sheet.working.favoritesOnly = favoritesSwitch.checked
        KeyNavigation.tab: locationSwitch
    }
    SwitchDelegate {
        id: locationSwitch
        objectName: "people.locationSwitch"
        Layout.fillWidth: true
        text: qsTr("Nur Kontakte mit Ort")
        Accessible.name: qsTr("Nur Kontakte mit Ort")
        Accessible.description: qsTr("Blendet Profile ohne Ortsangabe aus.")
        checked: sheet.working.onlyWithLocation
        onToggled: sheet.working.onlyWithLocation = locationSwitch.checked
        KeyNavigation.tab: scoreSlider
        contentItem: ColumnLayout {
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: locationSwitch.text
                rightPadding: locationSwitch.indicator.width + 8
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Blendet Profile ohne Ortsangabe aus.")
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: FlirtdexApp.theme.textMuted
                rightPadding: locationSwitch.indicator.width + 8
            }
        }
    }
    Label {
        objectName: "people.minScoreText"
        Layout.fillWidth: true
        text: qsTr(sheet.working.minScoreText)
    }
    Slider {
        id: scoreSlider
        objectName: "people.minScoreSlider"
        Layout.fillWidth: true
        from: 0
        to: 10
        stepSize: 0.5
        snapMode: Slider.SnapAlways
        value: sheet.working.minScore
        Accessible.name: qsTr(sheet.working.minScoreText)
        onMoved: sheet.working.minScore = scoreSlider.value
        KeyNavigation.tab: applyButton
    }
    DialogConfirmButton {
        id: applyButton
        objectName: "people.applyFilterButton"
        Layout.alignment: Qt.AlignRight
        label: "Filter anwenden"
        onClicked: {
            sheet.people.applyFilterSheet();
            sheet.close();
        }
        Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) applyButton.clicked(); }
        Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) applyButton.clicked(); }
    }
}
