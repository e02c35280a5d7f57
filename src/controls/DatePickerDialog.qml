pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A month grid to pick one day within a range; "OK" takes the chosen day,
// "Abbrechen" and Escape change nothing. The year is chosen from a list; the
// wheel over the grid and Page Up and Down turn the months.
AppDialog {
    id: dialog

    readonly property alias picker: picker

    // "OK": the picker's selected day is the answer.
    signal picked()

    function openFor(source: EventDialogState): void {
        source.preparePicker(picker);
        dialog.open();
    }

    objectName: "datePicker"
    title: "Datum wählen"
    preferredWidth: 380

    DatePickerState {
        id: picker
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 8
        // Holds the keyboard focus when the dialog opens, so Page Up and Down
        // reach it; Enter goes on to the dialog and confirms.
        focus: true
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                picker.stepMonths(event.key === Qt.Key_PageUp ? -1 : 1);
                event.accepted = true;
            }
        }

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "datePicker.back"
                enabled: picker.canGoBack
                contentItem: Icon { name: "chevron_left"; color: FlirtdexApp.theme.text }
                Accessible.name: qsTr("Voriger Monat")
                onClicked: picker.goBack()
                FocusRing {}
            }
            Label {
                objectName: "datePicker.month"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr(picker.monthName)
                font.weight: Font.DemiBold
            }
            ComboBox {
                objectName: "datePicker.year"
                implicitWidth: 104
                model: picker.years
                currentIndex: picker.yearIndex
                Accessible.name: qsTr("Jahr")
                onActivated: (index) => picker.showYear(picker.years[index])
            }
            ToolButton {
                objectName: "datePicker.forward"
                enabled: picker.canGoForward
                contentItem: Icon { name: "chevron_right"; color: FlirtdexApp.theme.text }
                Accessible.name: qsTr("Nächster Monat")
                onClicked: picker.goForward()
                FocusRing {}
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: picker.weekdays
                Label {
                    required property string modelData
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr(modelData)
                    color: FlirtdexApp.theme.textMuted
                }
            }
        }
        GridLayout {
            objectName: "datePicker.grid"
            Layout.fillWidth: true
            columns: 7
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: (event) => picker.stepMonths(event.angleDelta.y > 0 ? -1 : 1)
            }
            rowSpacing: 2
            columnSpacing: 2
            Repeater {
                model: picker.days
                Button {
                    id: cell
                    required property var modelData
                    Layout.fillWidth: true
                    implicitWidth: 40
                    implicitHeight: 36
                    flat: true
                    enabled: cell.modelData.selectable
                    // A day outside the range is dimmed further than a day
                    // of the months around.
                    opacity: !cell.modelData.selectable ? 0.3 : cell.modelData.inMonth ? 1 : 0.55
                    padding: 0
                    text: cell.modelData.day
                    contentItem: Label {
                        text: cell.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: cell.modelData.chosen ? FlirtdexApp.theme.onPrimary
                             : cell.modelData.selectable ? FlirtdexApp.theme.text : FlirtdexApp.theme.textMuted
                    }
                    background: Rectangle {
                        radius: 18
                        color: cell.modelData.chosen ? FlirtdexApp.theme.primary
                                                     : (cell.hovered ? FlirtdexApp.theme.field : "transparent")
                    }
                    Accessible.name: cell.modelData.day + "." + (cell.modelData.month + 1) + "." + cell.modelData.year
                    onClicked: picker.choose(cell.modelData.year, cell.modelData.month, cell.modelData.day)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "datePicker.ok"
                label: "OK"
                onClicked: {
                    dialog.close();
                    dialog.picked();
                }
            }
        }
    }
}
