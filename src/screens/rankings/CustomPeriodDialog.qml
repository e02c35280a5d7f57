pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Flirtdex

// "Zeitraum festlegen": a number of days, prefilled with the current period
// (or 30); Enter confirms. Only a whole number above 0 becomes the period
// (the page state decides).
AppDialog {
    id: dialog
    objectName: "rankings.periodDialog"

    required property RankingsPageState rankings

    function openDialog(): void {
        daysField.text = dialog.rankings.customPeriodText;
        dialog.open();
    }

    title: "Zeitraum festlegen"
    preferredWidth: 380
    onOpened: {
        daysField.field.forceActiveFocus();
        daysField.field.selectAll();
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 18

        LabeledField {
            id: daysField
            objectName: "rankings.periodDays"
            Layout.fillWidth: true
            label: "Tage"
            icon: "edit_calendar_outlined"
            field.inputMethodHints: Qt.ImhDigitsOnly
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "rankings.periodCancel"
                label: "Abbrechen"
                onClicked: dialog.close()
            }
            DialogConfirmButton {
                objectName: "rankings.periodConfirm"
                label: "Anzeigen"
                onClicked: {
                    dialog.close();
                    dialog.rankings.pickCustomPeriod(daysField.text);
                }
            }
        }
    }
}
