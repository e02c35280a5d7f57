pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The one-time change of goals kept by percentage: the user ticks the goals
// that were really reached. It always ends with "Übernehmen".
AppDialog {
    id: dialog
    objectName: "migrationDialog"

    signal answered(var ids)

    function openWith(goals: var) {
        selection.reset(goals);
        dialog.open();
    }

    barrierDismissible: false
    title: "Flirtdex-Fortschritt umstellen"
    preferredWidth: 560

    MigrationDialogState {
        id: selection
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: Math.min(column.implicitHeight, 420)
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 4

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Seit Version 0.8.4 werden Ziele nicht mehr über Prozentwerte abgeschlossen. Markiere die folgenden alten Einträge nur dann als erledigt, wenn das Ziel wirklich erreicht wurde.")
                }
                Repeater {
                    model: selection.goals
                    CheckDelegate {
                        id: goalRow
                        required property var modelData
                        Layout.fillWidth: true
                        text: qsTr(goalRow.modelData.title)
                        Accessible.name: qsTr(goalRow.modelData.title)
                        checked: false
                        onToggled: selection.setSelected(goalRow.modelData.id, checked)
                        contentItem: ColumnLayout {
                            spacing: 2
                            Label { Layout.fillWidth: true; text: goalRow.text; wrapMode: Text.Wrap }
                            Label {
                                text: qsTr("Bisheriger Fortschritt: %1 %").arg(goalRow.modelData.progress)
                                font.pixelSize: 12
                                color: FlirtdexApp.theme.textMuted
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            DialogConfirmButton {
                label: "Übernehmen"
                onClicked: {
                    dialog.close();
                    dialog.answered(selection.selectedIds);
                }
            }
        }
    }
}
