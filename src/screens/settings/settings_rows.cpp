/*
 * Describes the settings page as data: one table of rows and one list of sections, each built on
 * first use and then shared for the rest of the run. A row ties its texts to a described setting
 * through a pointer, which is how SettingsPageState reads and stores it. The page state walks the
 * table in order, groups the rows by section and finds a single row by its name. A new setting of
 * a known kind thus needs a row here, and a new section also an entry in settingsSections().
 */
#include "screens/settings/settings_rows.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

using Kind = SettingsRowEntry::Kind;

// The values are text but stand for the minutes of a NumberSetting. The page state turns the
// stored number into text with QString::number() and looks for the same text here, so 5 matches
// "5", while "05" would not be found.
QList<std::pair<QString, QString>> idleLockOffers()
{
    // The idleLock row has no detail, so these labels serve both as the choices and as the row's
    // second line: a stored 15 shows "Nach 15 Minuten ohne Eingabe".
    return {{u"0"_s, u"Aus"_s},
            {u"1"_s, u"Nach 1 Minute ohne Eingabe"_s},
            {u"5"_s, u"Nach 5 Minuten ohne Eingabe"_s},
            {u"15"_s, u"Nach 15 Minuten ohne Eingabe"_s},
            {u"30"_s, u"Nach 30 Minuten ohne Eingabe"_s},
            {u"60"_s, u"Nach 60 Minuten ohne Eingabe"_s}};
}

// Names must be unique: _stored, the row models and the lookup by name use them as key, and the
// lookup stops at the first match. A switch needs flag, and a choice needs number or choice
// (number is looked at first), or its changes are not stored. Fields left out keep the defaults of
// SettingsRowEntry; those given must follow its declaration order, as C++ asks of designated
// initializers.
QList<SettingsRowEntry> makeRows()
{
    // These names must also stand in settingsSections(): showRows() fills only the models made
    // from that list, so rows under another name would not appear.
    const QString appearance = u"appearance"_s;
    const QString profiles = u"profiles"_s;
    const QString reminders = u"reminders"_s;
    const QString data = u"data"_s;
    // In the table below, theme has a fixed detail and keeps that line whatever is chosen, while
    // language and demo take theirs from lines by the current value. inverted belongs to flags
    // that say the opposite of the label: updateNotices is on while updatePopupsDisabled is false.
    const QString updates = u"updates"_s;
    // clang-format off
    return {
        {.name = u"theme"_s, .section = appearance, .kind = Kind::Choice, .icon = u"dark_mode_outlined"_s, .label = u"Theme auswählen"_s, .detail = u"Dark ist die Standarddarstellung."_s, .argument = u"Darstellung"_s, .choice = &config::themeMode, .offered = {{u"dark"_s, u"Dark"_s}, {u"light"_s, u"Light"_s}, {u"system"_s, u"System"_s}}},
        {.name = u"language"_s, .section = appearance, .kind = Kind::Choice, .icon = u"language_outlined"_s, .label = u"Sprache"_s, .argument = u"Sprache auswählen"_s, .choice = &config::appLanguage, .offered = {{u"de"_s, u"Deutsch"_s}, {u"it"_s, u"Italiano"_s}}, .lines = {{u"de"_s, u"Deutsch – Italiano ist optional verfügbar"_s}, {u"it"_s, u"Italiano – Oberfläche sofort übersetzen"_s}}},
        {.name = u"tags"_s, .section = profiles, .kind = Kind::List, .icon = u"sell_outlined"_s, .label = u"Tags verwalten"_s, .detail = u"Tags Personen, Ereignissen und Zielen zuordnen."_s, .target = u"tags"_s, .argument = u"Tags"_s},
        {.name = u"statuses"_s, .section = profiles, .kind = Kind::List, .icon = u"location_history_outlined"_s, .label = u"Statuswerte verwalten"_s, .detail = u"Eigene Kontaktstatus statt fester Vorgaben."_s, .target = u"statuses"_s, .argument = u"Statuswerte"_s},
        {.name = u"eventTypes"_s, .section = profiles, .kind = Kind::List, .icon = u"event_note_outlined"_s, .label = u"Ereignistypen verwalten"_s, .detail = u"Eigene Typen für die Timeline."_s, .target = u"event_types"_s, .argument = u"Ereignistypen"_s},
        {.name = u"customFields"_s, .section = profiles, .kind = Kind::Overlay, .icon = u"dataset_outlined"_s, .label = u"Eigene Felder"_s, .detail = u"Zusätzliche Felder für Personen – ohne Programmcode."_s, .target = u"CustomFieldsPage.qml"_s},
        {.name = u"insiders"_s, .section = profiles, .kind = Kind::Switch, .icon = u"lightbulb_outline"_s, .label = u"Persönliche Insider"_s, .detail = u"Aktiviert im Personenprofil einen privaten Bereich für Insider, Erinnerungen und persönliche Hinweise. Die Inhalte erscheinen auch im Ranking-Profil."_s, .flag = &config::personalInsiders},
        {.name = u"negativeEvents"_s, .section = profiles, .kind = Kind::Switch, .icon = u"gpp_maybe_outlined"_s, .label = u"Negative Ereignisse & Kontaktende"_s, .detail = u"Ergänzt Profile um private negative Vorkommnisse und eine Markierung für beendeten Kontakt."_s, .flag = &config::negativeEvents},
        {.name = u"remindersCard"_s, .section = reminders, .kind = Kind::Switch, .icon = u"dashboard_outlined"_s, .label = u"Erinnerungen auf dem Dashboard"_s, .detail = u"Favoriten, Jahrestage des ersten Treffens und jährliche eigene Felder."_s, .flag = &config::remindersHidden, .inverted = true},
        {.name = u"reminderDays"_s, .section = reminders, .kind = Kind::Choice, .icon = u"schedule"_s, .label = u"Favoriten länger nicht gesehen"_s, .argument = u"Favoriten länger nicht gesehen"_s, .number = &config::reminderUnseenDays, .offered = {{u"0"_s, u"Aus"_s}, {u"14"_s, u"Nach 14 Tagen"_s}, {u"30"_s, u"Nach 30 Tagen"_s}, {u"60"_s, u"Nach 60 Tagen"_s}, {u"90"_s, u"Nach 90 Tagen"_s}}, .otherLine = u"Nach %1 Tagen"_s},
        {.name = u"automaticBackups"_s, .section = data, .kind = Kind::Switch, .icon = u"backup_outlined"_s, .label = u"Automatische Start-Backups"_s, .detail = u"Beim Start sichern; die zehn neuesten automatischen Backups bleiben erhalten."_s, .flag = &config::automaticBackups},
        {.name = u"pinSetup"_s, .section = data, .kind = Kind::Dialog, .icon = u"lock_outline"_s, .label = u"App-Sperre einrichten"_s, .detail = u"Verschlüsselt das Journal und fragt beim Start die PIN ab."_s, .target = u"pinSetup"_s},
        {.name = u"pinDisable"_s, .section = data, .kind = Kind::Dialog, .icon = u"lock_open_outlined"_s, .label = u"PIN-Sperre deaktivieren"_s, .detail = u"Erfordert die aktuelle PIN."_s, .target = u"pinDisable"_s},
        {.name = u"idleLock"_s, .section = data, .kind = Kind::Choice, .icon = u"timer"_s, .label = u"Automatisch sperren"_s, .argument = u"Automatisch sperren"_s, .number = &config::lockIdleMinutes, .offered = idleLockOffers()},
        {.name = u"lockOnMinimize"_s, .section = data, .kind = Kind::Switch, .icon = u"minimize"_s, .label = u"Beim Minimieren sperren"_s, .detail = u"Sperrt, sobald das Fenster minimiert wird."_s, .flag = &config::lockOnMinimize},
        {.name = u"lockOnScreenLock"_s, .section = data, .kind = Kind::Switch, .icon = u"screen_lock_portrait"_s, .label = u"Mit dem Bildschirm sperren"_s, .detail = u"Sperrt, wenn das System den Bildschirm sperrt oder in den Ruhezustand geht."_s, .flag = &config::lockOnScreenLock},
        {.name = u"trash"_s, .section = data, .kind = Kind::Overlay, .icon = u"delete_sweep_outlined"_s, .label = u"Papierkorb"_s, .detail = u"Gelöschte Profile wiederherstellen oder endgültig entfernen."_s, .target = u"TrashPage.qml"_s},
        {.name = u"privacy"_s, .section = data, .kind = Kind::Info, .icon = u"privacy_tip_outlined"_s, .label = u"Datenschutz"_s, .detail = u"Keine Cloud, keine Telemetrie, keine automatischen Uploads."_s},
        {.name = u"checkUpdate"_s, .section = updates, .kind = Kind::Update, .icon = u"refresh_outlined"_s, .label = u"Nach Updates suchen"_s, .detail = u"Prüft die aktuelle portable Windows-Version. Deine Daten bleiben erhalten."_s},
        {.name = u"updateNotices"_s, .section = updates, .kind = Kind::Switch, .icon = u"notifications_active_outlined"_s, .label = u"Update-Hinweise beim Start"_s, .detail = u"Zeigt beim Start automatisch verfügbare Updates an. Du kannst einzelne Versionen auch überspringen."_s, .flag = &config::updatePopupsDisabled, .inverted = true},
        {.name = u"demo"_s, .section = u"demo"_s, .kind = Kind::Demo, .icon = u"play_circle_outline"_s, .label = u"Demo-Modus"_s, .lines = {{u"true"_s, u"Aktiv: ausschließlich erfundene Daten werden angezeigt."_s}, {u"false"_s, u"Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."_s}}},
    };
    // clang-format on
}

} // namespace

// The order counts: showRows() appends the rows as they come, so a row's place among those of its
// section is its place in the model.
const QList<SettingsRowEntry>& settingsRows()
{
    // Built once, on the first call, which C++ guards against several threads. The list is const
    // and lives until the program ends, so pointers to its rows stay valid.
    static const QList<SettingsRowEntry> rows = makeRows();
    return rows;
}

const QStringList& settingsSections()
{
    // The page state makes one model for each of these names, and its rows() gives nullptr for any
    // other.
    static const QStringList sections{u"appearance"_s, u"profiles"_s, u"reminders"_s,
                                      u"data"_s,       u"updates"_s,  u"demo"_s};
    return sections;
}

} // namespace flirtdex
