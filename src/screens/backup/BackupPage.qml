pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The backup page: save a full backup, restore one after its verified
// summary, import an old person list from CSV.
PageFrame {
    id: page
    objectName: "backupPage"

    required property AppShellState shell

    title: "Backup & Daten"
    subtitle: "Eine Datei für deinen vollständigen Umzug und Notfall-Backup."

    BackupPageState {
        id: backup
        objectName: "backupState"
        active: page.visible
        onMessageParts: (parts) => messageBar.show(Translated.line(parts))
        onRestoreConfirmationRequested: (restoreDialog.made() as BackupConfirmDialog).ask(backup.summaryParts)
        onSecretRequested: (secretDialog.made() as BackupSecretDialog).ask()
        onImportConfirmationRequested: (importDialog.made() as BackupConfirmDialog).ask(backup.importParts)
        onExportConfirmationRequested: (exportDialog.made() as BackupConfirmDialog).ask([
            "Der Export schreibt Personen, Bewertungen, eigene Felder, Timeline und Ziele als CSV-Dateien und die Personen als vCards in eine ZIP-Datei. Die exportierten Dateien sind nicht verschlüsselt: Bewahre sie sicher auf."
        ])
        onContactsConfirmationRequested: (contactsDialog.made() as ContactImportDialog).open()
        onProfileChoiceRequested: (profileDialog.made() as ProfilePdfDialog).open()
        onImportIssues: (parts) => (issuesDialog.made() as BackupConfirmDialog).ask(parts)
    }

    PageScroller {
        id: flick
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        contentHeight: column.implicitHeight + 24

        ColumnLayout {
            id: column
            width: flick.width - 12
            spacing: 16

            BackupCard {
                icon: "shield_outlined"
                heading: "Vollständiges Backup"
                text: "Eine .kfxbackup-Datei enthält alle Personen, Bilder, Tags, Bewertungen, Timeline, Flirtdex, Achievements, Einstellungen und weitere gespeicherte Daten."
                Button {
                    objectName: "backup.save"
                    Material.background: FlirtdexApp.theme.primary
                    Material.foreground: FlirtdexApp.theme.onPrimary
                    font.capitalization: Font.MixedCase
                    text: qsTr("Backup-Datei speichern")
                    Accessible.name: qsTr("Backup-Datei speichern")
                    contentItem: Row {
                        spacing: 8
                        Icon { name: "save_alt_outlined"; size: 20; color: FlirtdexApp.theme.onPrimary }
                        Label { text: qsTr("Backup-Datei speichern"); color: FlirtdexApp.theme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: backup.backup()
                }
            }
            BackupCard {
                heading: "Backup wiederherstellen"
                text: "Die Datei wird vor dem Einspielen vollständig auf Prüfsumme und Inhalt geprüft. Vorhandene Daten werden vorher automatisch gesichert."
                Button {
                    objectName: "backup.restore"
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: qsTr(".kfxbackup auswählen und wiederherstellen")
                    Accessible.name: qsTr(".kfxbackup auswählen und wiederherstellen")
                    background: Rectangle {
                        radius: 18
                        color: "transparent"
                        border.width: 1
                        border.color: FlirtdexApp.theme.outline
                        implicitHeight: 40
                    }
                    contentItem: Row {
                        spacing: 8
                        Icon { name: "restore"; size: 20; color: FlirtdexApp.theme.primary }
                        Label { text: qsTr(".kfxbackup auswählen und wiederherstellen"); color: FlirtdexApp.theme.primary; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: backup.restore()
                }
            }
            BackupCard {
                plain: true
                heading: "Datenübernahme"
                text: "CSV dient nur für den einmaligen Import alter Personenlisten und ist kein Backupformat."
                Button {
                    objectName: "backup.importCsv"
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: qsTr("Alte Personenliste aus CSV importieren")
                    Accessible.name: qsTr("Alte Personenliste aus CSV importieren")
                    contentItem: Row {
                        spacing: 8
                        Icon { name: "upload_file"; size: 20; color: FlirtdexApp.theme.primary }
                        Label { text: qsTr("Alte Personenliste aus CSV importieren"); color: FlirtdexApp.theme.primary; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: backup.importCsv()
                }
                Button {
                    objectName: "backup.importVCard"
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: qsTr("Kontakte aus vCard importieren")
                    Accessible.name: qsTr("Kontakte aus vCard importieren")
                    contentItem: Row {
                        spacing: 8
                        Icon { name: "contacts"; size: 20; color: FlirtdexApp.theme.primary }
                        Label { text: qsTr("Kontakte aus vCard importieren"); color: FlirtdexApp.theme.primary; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: backup.importVCard()
                }
            }
            BackupCard {
                plain: true
                heading: "Export in offene Formate"
                text: "CSV-Dateien für Tabellen, vCards für Adressbücher und das Profil einer Person als PDF zum Drucken."
                Button {
                    objectName: "backup.exportData"
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: qsTr("Daten exportieren (CSV, vCard)")
                    Accessible.name: qsTr("Daten exportieren (CSV, vCard)")
                    contentItem: Row {
                        spacing: 8
                        Icon { name: "download"; size: 20; color: FlirtdexApp.theme.primary }
                        Label { text: qsTr("Daten exportieren (CSV, vCard)"); color: FlirtdexApp.theme.primary; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: backup.exportData()
                }
                Button {
                    objectName: "backup.exportPdf"
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: qsTr("Profil als PDF exportieren")
                    Accessible.name: qsTr("Profil als PDF exportieren")
                    contentItem: Row {
                        spacing: 8
                        Icon { name: "picture_as_pdf"; size: 20; color: FlirtdexApp.theme.primary }
                        Label { text: qsTr("Profil als PDF exportieren"); color: FlirtdexApp.theme.primary; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: backup.exportProfile()
                }
            }
            ColumnLayout {
                objectName: "backup.progress"
                Layout.fillWidth: true
                visible: backup.showsProgress
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Label {
                        objectName: "backup.progressText"
                        Layout.fillWidth: true
                        text: qsTr(backup.busyText)
                        wrapMode: Text.Wrap
                        color: FlirtdexApp.theme.textMuted
                    }
                    Label {
                        objectName: "backup.progressShare"
                        visible: backup.progress >= 0
                        text: Math.round(backup.progress * 100) + " %"
                        color: FlirtdexApp.theme.textMuted
                    }
                }
                // Determinate where the work can be counted, moving otherwise.
                ProgressBar {
                    objectName: "backup.progressBar"
                    Layout.fillWidth: true
                    indeterminate: backup.progress < 0
                    value: Math.max(0, backup.progress)
                    Accessible.name: qsTr(backup.busyText)
                }
            }
        }
    }

    // The two questions are built on their first use: most visits ask neither.
    DialogLoader {
        id: restoreDialog
        file: "BackupConfirmDialog.qml"
        initial: ({
            key: "restore",
            textName: "backup.summary",
            title: "Backup wiederherstellen?",
            confirmLabel: "Wiederherstellen"
        })
    }
    Connections {
        target: restoreDialog.item as BackupConfirmDialog
        function onConfirmed() { backup.confirmRestore(); }
        function onCancelled() { backup.cancelRestore(); }
    }
    DialogLoader {
        id: secretDialog
        file: "BackupSecretDialog.qml"
        initial: ({ state: backup })
    }
    Connections {
        target: secretDialog.item as BackupSecretDialog
        function onConfirmed(secret: string, recoveryCode: bool) { backup.giveSecret(secret, recoveryCode); }
        function onCancelled() { backup.cancelSecret(); }
    }
    DialogLoader {
        id: importDialog
        file: "BackupConfirmDialog.qml"
        initial: ({ key: "import", title: "CSV importieren?", confirmLabel: "Importieren" })
    }
    Connections {
        target: importDialog.item as BackupConfirmDialog
        function onConfirmed() { backup.confirmImport(); }
        function onCancelled() { backup.cancelImport(); }
    }
    DialogLoader {
        id: exportDialog
        file: "BackupConfirmDialog.qml"
        initial: ({ key: "export", title: "Daten exportieren?", confirmLabel: "Exportieren" })
    }
    Connections {
        target: exportDialog.item as BackupConfirmDialog
        function onConfirmed() { backup.confirmExport(); }
        function onCancelled() { backup.cancelExport(); }
    }
    DialogLoader {
        id: contactsDialog
        file: "ContactImportDialog.qml"
        initial: ({ backup: backup })
    }
    Connections {
        target: contactsDialog.item as ContactImportDialog
        function onConfirmed() { backup.confirmVCard(); }
        function onCancelled() { backup.cancelVCard(); }
    }
    DialogLoader {
        id: profileDialog
        file: "ProfilePdfDialog.qml"
        initial: ({ backup: backup })
    }
    Connections {
        target: profileDialog.item as ProfilePdfDialog
        function onConfirmed(position: int) { backup.confirmProfile(position); }
        function onCancelled() { backup.cancelProfile(); }
    }
    // The rows an import skipped or doubted, each with its line.
    DialogLoader {
        id: issuesDialog
        file: "BackupConfirmDialog.qml"
        initial: ({ key: "issues", title: "Übersprungene und fragliche Zeilen", confirmLabel: "OK" })
    }
    ShortMessage {
        id: messageBar
        textName: "backup.message"
    }
}
