pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The three update dialogs: the offer, the download with its progress and
// countdown, and the confirmation. Their buttons are not Enter-confirm buttons,
// so Enter answers none of them.
Item {
    id: dialogs

    readonly property alias flow: flow

    signal message(string text)

    UpdateFlowState {
        id: flow
        objectName: "updateFlow"
        onOfferRequested: offer.open()
        onDownloadRequested: download.open()
        onConfirmationRequested: confirmation.open()
        onDownloadClosed: download.close()
        onMessage: (text) => dialogs.message(text)
    }

    AppDialog {
        id: offer
        objectName: "updateOffer"
        barrierDismissible: !flow.automatic
        icon: "system_update_outlined"
        title: flow.offerTitle
        preferredWidth: 520
        titleValue: flow.offerVersion

        ColumnLayout {
            width: parent ? parent.width : implicitWidth
            spacing: 16
            Label {
                objectName: "updateOfferText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: Translated.line(flow.offerParts)
            }
            // The answers read in their order: one row at the right while they
            // fit side by side, otherwise one answer per line.
            GridLayout {
                id: answers

                readonly property real rowWidth: {
                    let sum = skipAnswer.implicitWidth + laterAnswer.implicitWidth + installAnswer.implicitWidth
                              + 3 * columnSpacing;
                    if (flow.automatic)
                        sum += disableAnswer.implicitWidth + columnSpacing;
                    return sum;
                }
                readonly property bool inOneRow: rowWidth <= width

                Layout.fillWidth: true
                columns: inOneRow ? 5 : 1
                columnSpacing: 6
                rowSpacing: 2
                // Takes the free width: before the row, or above the lines,
                // where it widens the one column so the answers sit at the right.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 0
                }
                TextButton {
                    id: disableAnswer
                    Layout.alignment: Qt.AlignRight
                    visible: flow.automatic
                    label: "Hinweise ausschalten"
                    onClicked: { offer.close(); flow.answerOffer("disable"); }
                }
                TextButton {
                    id: skipAnswer
                    Layout.alignment: Qt.AlignRight
                    label: "Diese Version überspringen"
                    onClicked: { offer.close(); flow.answerOffer("skip"); }
                }
                TextButton {
                    id: laterAnswer
                    Layout.alignment: Qt.AlignRight
                    label: "Später"
                    onClicked: { offer.close(); flow.answerOffer("later"); }
                }
                FilledButton {
                    id: installAnswer
                    Layout.alignment: Qt.AlignRight
                    label: "Jetzt aktualisieren"
                    iconName: "download"
                    onClicked: { offer.close(); flow.answerOffer("install"); }
                }
            }
        }
    }

    AppDialog {
        id: download
        objectName: "updateDownload"
        barrierDismissible: false
        icon: "downloading_outlined"
        title: "Update wird geladen"
        preferredWidth: 480
        onOpened: flow.startDownload()

        ColumnLayout {
            width: parent ? parent.width : implicitWidth
            spacing: 12
            Label {
                objectName: "updateStatus"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: Translated.line(flow.statusParts)
            }
            ProgressBar {
                objectName: "updateProgress"
                Layout.fillWidth: true
                indeterminate: flow.progress < 0
                value: Math.max(0, flow.progress)
            }
            Label {
                objectName: "updateSizes"
                text: qsTr(flow.sizesLine)
                font.pixelSize: 12
                color: FlirtdexApp.theme.textMuted
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Nach dem Download übernimmt das separate Update-Fenster das Entpacken und den Neustart.")
            }
            TextButton {
                Layout.alignment: Qt.AlignRight
                visible: flow.failed
                label: "Schließen"
                onClicked: download.close()
            }
        }
    }

    AppDialog {
        id: confirmation
        objectName: "updateConfirmation"
        barrierDismissible: false
        icon: "system_update_outlined"
        title: "Update jetzt installieren?"
        preferredWidth: 520

        ColumnLayout {
            width: parent ? parent.width : implicitWidth
            spacing: 12
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Der Download ist abgeschlossen. Nach deiner Zustimmung wird die App geschlossen und der Updater installiert die neue Version.")
            }
            Label {
                objectName: "updateSchemaSentence"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr(flow.schemaSentence)
                color: flow.schemaRises ? FlirtdexApp.theme.primary : FlirtdexApp.theme.text
            }
            CheckDelegate {
                objectName: "desktopCopyBox"
                Layout.fillWidth: true
                visible: flow.schemaRises
                checked: flow.desktopCopy
                text: qsTr("Datenbankkopie auf dem Desktop erstellen")
                Accessible.name: text
                onToggled: flow.desktopCopy = checked
                contentItem: ColumnLayout {
                    Label { text: qsTr("Datenbankkopie auf dem Desktop erstellen") }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: FlirtdexApp.theme.textMuted
                        text: qsTr("Empfohlen: Eine zusätzliche .sqlite-Kopie wird vor der Anpassung angelegt.")
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextButton { label: "Abbrechen"; onClicked: { confirmation.close(); flow.answerConfirmation(false); } }
                FilledButton {
                    label: "Installieren"
                    iconName: "install_desktop_outlined"
                    onClicked: { confirmation.close(); flow.answerConfirmation(true); }
                }
            }
        }
    }
}
