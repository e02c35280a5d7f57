pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The settings page: an introduction and five sections. Every change is
// stored at once; theme and language apply to the whole window at once.
PageFrame {
    id: page
    objectName: "settingsPage"

    required property AppShellState shell
    property bool categoriesOpen: false
    // The category rows are built when the list is first unfolded: the page
    // opens folded, and most visits never unfold it.
    property bool categoriesBuilt: false
    onCategoriesOpenChanged: if (page.categoriesOpen) page.categoriesBuilt = true

    title: "Einstellungen"
    subtitle: "Du bestimmst Kategorien, Gewichte und deine Daten."

    SettingsPageState {
        id: settings
        objectName: "settingsState"
        active: page.visible
        language: FlirtdexApp.language
        onMessage: (text) => messageBar.show(text)
    }

    PageScroller {
        id: flick
        objectName: "settings.list"
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        contentHeight: sections.implicitHeight + 24

        // Columns, not layouts: every width is bound while the page is
        // built, so each text is laid out once.
        Column {
            id: sections
            width: flick.width - 12
            spacing: 16

            SettingsIntro {
                width: parent.width
            }

            SettingsSection {
                objectName: "settings.appearance"
                icon: "palette_outlined"
                title: "Darstellung & Sprache"
                subtitle: "Lege fest, wie die App für dich aussieht."
                SettingsRow {
                    objectName: "settings.theme"
                    iconName: "dark_mode_outlined"
                    label: "Theme auswählen"
                    detail: "Dark ist die Standarddarstellung."
                    arrow: true
                    onClicked: (themeDialog.made() as ChoiceDialog).openAt(FlirtdexApp.themeMode)
                }
                SettingsRow {
                    objectName: "settings.language"
                    iconName: "language_outlined"
                    label: "Sprache"
                    detail: settings.languageLine
                    arrow: true
                    onClicked: (languageDialog.made() as ChoiceDialog).openAt(settings.language)
                }
            }

            SettingsSection {
                objectName: "settings.profiles"
                icon: "tune_outlined"
                title: "Profile & Bewertungen"
                subtitle: "Passe die Angaben an, mit denen du Personen erfasst."
                SettingsRow {
                    objectName: "settings.categories"
                    iconName: "star_outline"
                    label: "Bewertungskategorien"
                    detail: "Gewichte, aktivieren oder neue Kategorien anlegen."
                    arrow: true
                    endIcon: page.categoriesOpen ? "expand_less" : "expand_more"
                    Accessible.role: Accessible.ButtonDropDown
                    onClicked: page.categoriesOpen = !page.categoriesOpen
                }
                Column {
                    objectName: "settings.categoryList"
                    width: parent.width
                    visible: page.categoriesOpen
                    Repeater {
                        model: page.categoriesBuilt ? settings.categories : null
                        CategoryRow {
                            onEditRequested: (position) => (editDialog.made() as CategoryEditDialog).edit(settings.categoryAt(position))
                        }
                    }
                    SettingsRow {
                        objectName: "settings.addCategory"
                        leftPadding: 54
                        iconName: "add"
                        label: "Kategorie hinzufügen"
                        arrow: true
                        endIcon: ""
                        onClicked: (addDialog.made() as NameDialog).open()
                    }
                }
                SettingsRow {
                    objectName: "settings.tags"
                    iconName: "sell_outlined"
                    label: "Tags verwalten"
                    detail: "Tags Personen, Ereignissen und Zielen zuordnen."
                    arrow: true
                    onClicked: page.shell.openList("tags", "Tags")
                }
                SettingsRow {
                    objectName: "settings.statuses"
                    iconName: "location_history_outlined"
                    label: "Statuswerte verwalten"
                    detail: "Eigene Kontaktstatus statt fester Vorgaben."
                    arrow: true
                    onClicked: page.shell.openList("statuses", "Statuswerte")
                }
                SettingsRow {
                    objectName: "settings.eventTypes"
                    iconName: "event_note_outlined"
                    label: "Ereignistypen verwalten"
                    detail: "Eigene Typen für die Timeline."
                    arrow: true
                    onClicked: page.shell.openList("event_types", "Ereignistypen")
                }
                SettingsRow {
                    objectName: "settings.customFields"
                    iconName: "dataset_outlined"
                    label: "Eigene Felder"
                    detail: "Zusätzliche Felder für Personen – ohne Programmcode."
                    arrow: true
                    onClicked: page.shell.openOverlay("CustomFieldsPage.qml", {})
                }
                SettingsRow {
                    objectName: "settings.insiders"
                    iconName: "lightbulb_outline"
                    label: "Persönliche Insider"
                    detail: "Aktiviert im Personenprofil einen privaten Bereich für Insider, Erinnerungen und persönliche Hinweise. Die Inhalte erscheinen auch im Ranking-Profil."
                    toggle: true
                    on: settings.insiders
                    onSwitched: (on) => settings.setSwitch("insiders", on)
                }
                SettingsRow {
                    objectName: "settings.negativeEvents"
                    iconName: "gpp_maybe_outlined"
                    label: "Negative Ereignisse & Kontaktende"
                    detail: "Ergänzt Profile um private negative Vorkommnisse und eine Markierung für beendeten Kontakt."
                    toggle: true
                    on: settings.negativeEvents
                    onSwitched: (on) => settings.setSwitch("negativeEvents", on)
                }
            }

            SettingsSection {
                objectName: "settings.reminders"
                icon: "notifications_none"
                title: "Erinnerungen"
                subtitle: "Nur im Programm: keine Benachrichtigungen des Systems."
                SettingsRow {
                    objectName: "settings.remindersCard"
                    iconName: "dashboard_outlined"
                    label: "Erinnerungen auf dem Dashboard"
                    detail: "Favoriten, Jahrestage des ersten Treffens und jährliche eigene Felder."
                    toggle: true
                    on: settings.reminders
                    onSwitched: (on) => settings.setSwitch("reminders", on)
                }
                SettingsRow {
                    objectName: "settings.reminderDays"
                    iconName: "schedule"
                    label: "Favoriten länger nicht gesehen"
                    detail: settings.reminderDaysLine
                    arrow: true
                    onClicked: (reminderDaysDialog.made() as ChoiceDialog).openAt(settings.reminderDays)
                }
            }

            SettingsSection {
                objectName: "settings.data"
                icon: "security_outlined"
                title: "Daten & Sicherheit"
                subtitle: "Sichere lokale Daten und schütze den Zugriff."
                SettingsRow {
                    objectName: "settings.automaticBackups"
                    iconName: "backup_outlined"
                    label: "Automatische Start-Backups"
                    detail: "Beim Start sichern; die zehn neuesten automatischen Backups bleiben erhalten."
                    toggle: true
                    on: settings.automaticBackups
                    onSwitched: (on) => settings.setSwitch("automaticBackups", on)
                }
                SettingsRow {
                    objectName: "settings.pinSetup"
                    iconName: "lock_outline"
                    label: "App-Sperre einrichten"
                    detail: "Verschlüsselt das Journal und fragt beim Start die PIN ab."
                    arrow: true
                    onClicked: (pinSetup.made() as PinSetupDialog).open()
                }
                SettingsRow {
                    objectName: "settings.pinDisable"
                    iconName: "lock_open_outlined"
                    label: "PIN-Sperre deaktivieren"
                    detail: "Erfordert die aktuelle PIN."
                    arrow: true
                    onClicked: (pinDisable.made() as PinDisableDialog).start()
                }
                SettingsRow {
                    objectName: "settings.idleLock"
                    iconName: "timer"
                    label: "Automatisch sperren"
                    detail: settings.idleLockLine
                    arrow: true
                    onClicked: (idleLockDialog.made() as ChoiceDialog).openAt(settings.idleLock)
                }
                SettingsRow {
                    objectName: "settings.lockOnMinimize"
                    iconName: "minimize"
                    label: "Beim Minimieren sperren"
                    detail: "Sperrt, sobald das Fenster minimiert wird."
                    toggle: true
                    on: settings.lockOnMinimize
                    onSwitched: (on) => settings.setSwitch("lockOnMinimize", on)
                }
                SettingsRow {
                    objectName: "settings.lockOnScreenLock"
                    iconName: "screen_lock_portrait"
                    label: "Mit dem Bildschirm sperren"
                    detail: "Sperrt, wenn das System den Bildschirm sperrt oder in den Ruhezustand geht."
                    toggle: true
                    on: settings.lockOnScreenLock
                    onSwitched: (on) => settings.setSwitch("lockOnScreenLock", on)
                }
                SettingsRow {
                    objectName: "settings.trash"
                    iconName: "delete_sweep_outlined"
                    label: "Papierkorb"
                    detail: "Gelöschte Profile wiederherstellen oder endgültig entfernen."
                    arrow: true
                    onClicked: page.shell.openOverlay("TrashPage.qml", {})
                }
                SettingsRow {
                    objectName: "settings.privacy"
                    iconName: "privacy_tip_outlined"
                    label: "Datenschutz"
                    detail: "Keine Cloud, keine Telemetrie, keine automatischen Uploads."
                }
            }

            SettingsSection {
                objectName: "settings.updates"
                icon: "system_update_outlined"
                title: "Updates"
                subtitle: "Halte die portable App auf dem aktuellen Stand."
                SettingsRow {
                    objectName: "settings.checkUpdate"
                    iconName: "refresh_outlined"
                    label: "Nach Updates suchen"
                    detail: "Prüft die aktuelle portable Windows-Version. Deine Daten bleiben erhalten."
                    arrow: true
                    onClicked: page.shell.checkForUpdate()
                }
                SettingsRow {
                    objectName: "settings.updateNotices"
                    iconName: "notifications_active_outlined"
                    label: "Update-Hinweise beim Start"
                    detail: "Zeigt beim Start automatisch verfügbare Updates an. Du kannst einzelne Versionen auch überspringen."
                    toggle: true
                    on: settings.updateNotices
                    onSwitched: (on) => settings.setSwitch("updateNotices", on)
                }
            }

            SettingsSection {
                objectName: "settings.demoSection"
                icon: "science_outlined"
                title: "Demo & Testdaten"
                subtitle: "Wechsle bei Bedarf in eine getrennte Beispielwelt."
                SettingsRow {
                    objectName: "settings.demo"
                    iconName: "play_circle_outline"
                    label: "Demo-Modus"
                    detail: settings.demoLine
                    toggle: true
                    on: settings.demo
                    onSwitched: (on) => settings.switchDemo(on)
                }
            }
        }
    }

    DialogLoader {
        id: themeDialog
        file: "ChoiceDialog.qml"
        initial: ({ objectName: "settings.themeDialog", title: "Darstellung", choices: settings.themeChoices })
    }
    Connections {
        target: themeDialog.item as ChoiceDialog
        function onChosen(value: string) { settings.chooseTheme(value); }
    }
    DialogLoader {
        id: reminderDaysDialog
        file: "ChoiceDialog.qml"
        initial: ({ objectName: "settings.reminderDaysDialog", title: "Favoriten länger nicht gesehen",
                    choices: settings.reminderDayChoices })
    }
    Connections {
        target: reminderDaysDialog.item as ChoiceDialog
        function onChosen(value: string) { settings.chooseReminderDays(value); }
    }
    DialogLoader {
        id: idleLockDialog
        file: "ChoiceDialog.qml"
        initial: ({ objectName: "settings.idleLockDialog", title: "Automatisch sperren", choices: settings.idleLockChoices })
    }
    Connections {
        target: idleLockDialog.item as ChoiceDialog
        function onChosen(value: string) { settings.chooseIdleLock(value); }
    }
    DialogLoader {
        id: languageDialog
        file: "ChoiceDialog.qml"
        initial: ({ objectName: "settings.languageDialog", title: "Sprache auswählen", choices: settings.languageChoices })
    }
    Connections {
        target: languageDialog.item as ChoiceDialog
        function onChosen(value: string) { settings.chooseLanguage(value); }
    }
    DialogLoader {
        id: addDialog
        file: "NameDialog.qml"
        initial: ({ objectName: "settings.addCategoryDialog", title: "Neue Bewertungskategorie" })
    }
    Connections {
        target: addDialog.item as NameDialog
        function onConfirmed(name: string) { settings.addCategory(name); }
    }
    DialogLoader {
        id: editDialog
        file: "CategoryEditDialog.qml"
        initial: ({ settings: settings })
    }
    Connections {
        target: editDialog.item as CategoryEditDialog
        function onDeleteRequested(categoryId: string) { (deleteDialog.made() as DeleteConfirmDialog).ask(categoryId); }
    }
    DialogLoader {
        id: deleteDialog
        file: "DeleteConfirmDialog.qml"
        initial: ({
            objectName: "settings.categoryDeleteDialog",
            title: "Kategorie löschen?",
            parts: ["Alle Bewertungen in dieser Kategorie werden ebenfalls unwiderruflich entfernt."],
            confirmsOnEnter: true
        })
    }
    Connections {
        target: deleteDialog.item as DeleteConfirmDialog
        function onConfirmed(categoryId: string) { settings.deleteCategory(categoryId); }
    }
    DialogLoader {
        id: pinSetup
        file: "PinSetupDialog.qml"
    }
    Connections {
        target: pinSetup.item as PinSetupDialog
        function onMessage(text: string) { messageBar.show(text); }
    }
    DialogLoader {
        id: pinDisable
        file: "PinDisableDialog.qml"
    }
    Connections {
        target: pinDisable.item as PinDisableDialog
        function onMessage(text: string) { messageBar.show(text); }
    }
    ShortMessage {
        id: messageBar
        textName: "settings.message"
    }
}
