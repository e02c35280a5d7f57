#include "screens/settings/settings_page_state.h"

#include "shell/auto_lock.h"

#include "controls/long_work.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"
#include "data/store/settings_keys.h"
#include "shell/app_shell_state.h"
#include "shell/flirtdex_app.h"
#include "data/analyses/reminders.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString ratingCategories = u"rating_categories"_s;

// The label of the idle lock's minutes, as the choice dialog and the row show it.
QString idleLockLabel(int minutes)
{
    switch (minutes) {
    case 0:
        return u"Aus"_s;
    case 1:
        return u"Nach 1 Minute ohne Eingabe"_s;
    case 5:
        return u"Nach 5 Minuten ohne Eingabe"_s;
    case 15:
        return u"Nach 15 Minuten ohne Eingabe"_s;
    case 30:
        return u"Nach 30 Minuten ohne Eingabe"_s;
    default:
        return u"Nach 60 Minuten ohne Eingabe"_s;
    }
}

QVariantMap choice(const QString& value, const QString& label)
{
    return {{u"value"_s, value}, {u"label"_s, label}};
}

} // namespace

SettingsPageState::SettingsPageState(QObject* parent)
    : SettingsPageState(AppDatabase::instance(), parent)
{
}

SettingsPageState::SettingsPageState(AppDatabase& database, QObject* parent)
    // Catalogue: the rating categories. Theme and language are the window's own.
    : PageState(ChangeTopics(ChangeTopic::Settings) | ChangeTopic::Catalogue | ChangeTopic::World, parent, &database)
    , _categories(new CategoryListModel(this))
{
}

void SettingsPageState::setShell(AppShellState* shell)
{
    if (_shell == shell)
        return;
    if (_shell)
        disconnect(_shell, nullptr, this, nullptr);
    _shell = shell;
    if (_shell)
        connect(_shell, &AppShellState::demoChanged, this, &SettingsPageState::demoChanged);
    emit shellChanged();
    emit demoChanged();
}

void SettingsPageState::setLanguage(const QString& code)
{
    if (_language == code)
        return;
    _language = code;
    emit languageChanged();
}

QString SettingsPageState::languageLine() const
{
    return _language == u"it"_s ? u"Italiano – Oberfläche sofort übersetzen"_s
                                : u"Deutsch – Italiano ist optional verfügbar"_s;
}

bool SettingsPageState::demo() const
{
    return _shell && _shell->demo();
}

QString SettingsPageState::demoLine() const
{
    return demo() ? u"Aktiv: ausschließlich erfundene Daten werden angezeigt."_s
                  : u"Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."_s;
}

QVariantList SettingsPageState::themeChoices()
{
    return {choice(u"dark"_s, u"Dark"_s), choice(u"light"_s, u"Light"_s), choice(u"system"_s, u"System"_s)};
}

QVariantList SettingsPageState::idleLockChoices()
{
    QVariantList list;
    for (const int minutes : AutoLock::idleChoices)
        list << choice(QString::number(minutes), idleLockLabel(minutes));
    return list;
}

QString SettingsPageState::idleLockLine() const
{
    return idleLockLabel(_idleLockMinutes);
}

void SettingsPageState::chooseIdleLock(const QString& minutes)
{
    bool number = false;
    const int value = minutes.toInt(&number);
    if (!number || std::ranges::find(AutoLock::idleChoices, value) == AutoLock::idleChoices.end())
        return;
    store([&](AppDatabase& db) { db.setSetting(keys::lockIdleMinutes, QString::number(value)); });
    reload();
}

QVariantList SettingsPageState::languageChoices()
{
    return {choice(u"de"_s, u"Deutsch"_s), choice(u"it"_s, u"Italiano"_s)};
}

template <typename Change>
bool SettingsPageState::store(Change change)
{
    return attempt([&] { change(database()); });
}

void SettingsPageState::load()
{
    store([this](AppDatabase& db) {
        _insiders = db.flag(keys::personalInsidersEnabled);
        _negativeEvents = db.flag(keys::negativeEventsEnabled);
        _automaticBackups = db.flag(keys::automaticBackups);
        _updateNotices = !db.flag(keys::updatePopupsDisabled);
        _reminders = !db.flag(keys::remindersHidden);
        _reminderDays = unseenDaysFrom(db.setting(keys::reminderUnseenDays).value_or(QString()));
        const AutoLock::Settings lock = AutoLock::readSettings(db);
        _idleLockMinutes = lock.idleMinutes;
        _lockOnMinimize = lock.onMinimize;
        _lockOnScreenLock = lock.onScreenLock;
        _categories->setRows(db.table(ratingCategories));
    });
    emit settingsChanged();
}

QString SettingsPageState::reminderDaysLine() const
{
    for (const QVariant& entry : reminderDayChoices()) {
        if (entry.toMap().value(u"value"_s).toString() == reminderDays())
            return entry.toMap().value(u"label"_s).toString();
    }
    // A value stored by another way than the choice.
    return u"Nach "_s + reminderDays() + u" Tagen"_s;
}

QVariantList SettingsPageState::reminderDayChoices()
{
    return {choice(u"0"_s, u"Aus"_s), choice(u"14"_s, u"Nach 14 Tagen"_s), choice(u"30"_s, u"Nach 30 Tagen"_s),
            choice(u"60"_s, u"Nach 60 Tagen"_s), choice(u"90"_s, u"Nach 90 Tagen"_s)};
}

void SettingsPageState::chooseReminderDays(const QString& days)
{
    const QVariantList choices = reminderDayChoices();
    const bool known = std::any_of(choices.begin(), choices.end(),
                                   [&](const QVariant& entry) { return entry.toMap().value(u"value"_s) == days; });
    if (!known)
        return;
    store([&](AppDatabase& db) { db.setSetting(keys::reminderUnseenDays, days); });
    reload();
}

void SettingsPageState::chooseTheme(const QString& mode)
{
    if (mode != u"dark"_s && mode != u"light"_s && mode != u"system"_s)
        return;
    if (!store([&](AppDatabase& db) { db.setSetting(keys::themeMode, mode); }))
        return;
    if (FlirtdexApp* app = FlirtdexApp::instance())
        app->setThemeMode(mode);
}

void SettingsPageState::chooseLanguage(const QString& code)
{
    if (code != u"de"_s && code != u"it"_s)
        return;
    if (!store([&](AppDatabase& db) { db.setSetting(keys::appLanguage, code); }))
        return;
    if (FlirtdexApp* app = FlirtdexApp::instance())
        app->setLanguage(code);
    setLanguage(code);
}

void SettingsPageState::setSwitch(const QString& name, bool on)
{
    QString key;
    bool stored = on;
    if (name == u"insiders"_s) {
        key = keys::personalInsidersEnabled;
    } else if (name == u"negativeEvents"_s) {
        key = keys::negativeEventsEnabled;
    } else if (name == u"automaticBackups"_s) {
        key = keys::automaticBackups;
    } else if (name == u"lockOnMinimize"_s) {
        key = keys::lockOnMinimize;
    } else if (name == u"lockOnScreenLock"_s) {
        key = keys::lockOnScreenLock;
    } else if (name == u"updateNotices"_s) {
        key = keys::updatePopupsDisabled;
        stored = !on;
    } else if (name == u"reminders"_s) {
        key = keys::remindersHidden;
        stored = !on;
    } else {
        return;
    }
    store([&](AppDatabase& db) { db.setSetting(key, stored ? keys::flagTrue : keys::flagFalse); });
    // Whatever was stored, the switch shows it (also after a failure).
    reload();
}

bool SettingsPageState::addCategory(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    const bool added = store([&](AppDatabase& db) { db.insertCategory(ratingCategories, trimmed); });
    reload();
    return added;
}

QVariantMap SettingsPageState::categoryAt(int position) const
{
    return _categories->get(position);
}

bool SettingsPageState::saveCategory(const QString& id, const QString& name, double weight, bool active)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || id.isEmpty())
        return false;
    const bool saved = store([&](AppDatabase& db) {
        db.update(ratingCategories, id,
                  {{u"name"_s, trimmed}, {u"weight"_s, weight}, {u"active"_s, active ? 1 : 0}});
    });
    reload();
    return saved;
}

void SettingsPageState::deleteCategory(const QString& id)
{
    store([&](AppDatabase& db) { (void)deleteCatalogueRow(db, ratingCategories, id); });
    reload();
}

double SettingsPageState::weightAt(int step)
{
    return std::clamp(step, 1, 50) / 10.0;
}

int SettingsPageState::stepOf(double weight)
{
    if (!std::isfinite(weight))
        return 10;
    return std::clamp(static_cast<int>(std::lround(weight * 10.0)), 1, 50);
}

QString SettingsPageState::weightLine(double weight)
{
    return u"Gewichtung: "_s + oneDecimal(weight);
}

void SettingsPageState::switchDemo(bool on)
{
    if (!_shell || on == demo())
        return;
    if (LongWork::running()) {
        emit message(u"Bitte warte, bis die laufende Sicherung abgeschlossen ist."_s);
        // The switch snaps back to the world that is open.
        emit demoChanged();
        return;
    }
    _shell->setDemoMode(on);
    emit demoChanged();
}

} // namespace flirtdex
