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
                SettingsRows {
                    settings: settings
                    section: "appearance"
                    onChoiceRequested: (name, title, current) => page.choose(name, title, current)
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
                SettingsRows {
                    settings: settings
                    section: "profiles"
                    onActivated: (kind, target, argument) => page.activate(kind, target, argument)
                }
            }

            SettingsSection {
                objectName: "settings.reminders"
                icon: "notifications_none"
                title: "Erinnerungen"
                subtitle: "Nur im Programm: keine Benachrichtigungen des Systems."
                SettingsRows {
                    settings: settings
                    section: "reminders"
                    onChoiceRequested: (name, title, current) => page.choose(name, title, current)
                }
            }

            SettingsSection {
                objectName: "settings.data"
                icon: "security_outlined"
                title: "Daten & Sicherheit"
                subtitle: "Sichere lokale Daten und schütze den Zugriff."
                SettingsRows {
                    settings: settings
                    section: "data"
                    onChoiceRequested: (name, title, current) => page.choose(name, title, current)
                    onActivated: (kind, target, argument) => page.activate(kind, target, argument)
                }
            }

            SettingsSection {
                objectName: "settings.updates"
                icon: "system_update_outlined"
                title: "Updates"
                subtitle: "Halte die portable App auf dem aktuellen Stand."
                SettingsRows {
                    settings: settings
                    section: "updates"
                    onActivated: (kind, target, argument) => page.activate(kind, target, argument)
                }
            }

            SettingsSection {
                objectName: "settings.demoSection"
                icon: "science_outlined"
                title: "Demo & Testdaten"
                subtitle: "Wechsle bei Bedarf in eine getrennte Beispielwelt."
                SettingsRows {
                    settings: settings
                    section: "demo"
                }
            }
        }
    }

    // Opens the one choice dialog for a choice row; its objectName follows
    // the row ("settings.themeDialog").
    function choose(name: string, title: string, current: string): void {
        const dialog = chooser.made() as ChoiceDialog;
        dialog.objectName = "settings." + name + "Dialog";
        dialog.title = title;
        dialog.choices = settings.choicesOf(name);
        chooser.row = name;
        dialog.openAt(current);
    }

    // What a row with an arrow opens, by its kind.
    function activate(kind: string, target: string, argument: string): void {
        if (kind === "list")
            page.shell.openList(target, argument);
        else if (kind === "overlay")
            page.shell.openOverlay(target, {});
        else if (kind === "update")
            page.shell.checkForUpdate();
        else if (target === "pinSetup")
            (pinSetup.made() as PinSetupDialog).open();
        else if (target === "pinDisable")
            (pinDisable.made() as PinDisableDialog).start();
    }

    DialogLoader {
        id: chooser
        // The row whose choice the dialog shows.
        property string row
        file: "ChoiceDialog.qml"
        initial: ({ choices: [] })
        handlers: ({ chosen: (value) => settings.choose(chooser.row, value) })
    }
    DialogLoader {
        id: addDialog
        file: "NameDialog.qml"
        initial: ({ objectName: "settings.addCategoryDialog", title: "Neue Bewertungskategorie" })
        handlers: ({ confirmed: (name) => settings.addCategory(name) })
    }
    DialogLoader {
        id: editDialog
        file: "CategoryEditDialog.qml"
        initial: ({ settings: settings })
        handlers: ({ deleteRequested: (categoryId) => (deleteDialog.made() as DeleteConfirmDialog).ask(categoryId) })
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
        handlers: ({ confirmed: (categoryId) => settings.deleteCategory(categoryId) })
    }
    DialogLoader {
        id: pinSetup
        file: "PinSetupDialog.qml"
        handlers: ({ message: (text) => messageBar.show(text) })
    }
    DialogLoader {
        id: pinDisable
        file: "PinDisableDialog.qml"
        handlers: ({ message: (text) => messageBar.show(text) })
    }
    ShortMessage {
        id: messageBar
        textName: "settings.message"
    }
}
