/*
 * Turns the settings table into rows for the view and writes changed settings, rating categories
 * and the demo switch back to the store. load() reads the stored values into _stored, and
 * showRows() combines them with the live language and demo flag into one model per section. A
 * change of a setting looks up the row by name, checks that its kind fits, stores the value and
 * then asks for a reload, so the view follows the store even after a failure. Theme and language
 * also reach the running window, but only once stored.
 */
#include "screens/settings/settings_page_state.h"

#include "states/long_work.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"
#include "controls/flirtdex_app.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString ratingCategories = u"rating_categories"_s;

QVariantMap choice(const QString& value, const QString& label)
{
    return {{u"value"_s, value}, {u"label"_s, label}};
}

// The kind's name for the view, in the order of SettingsRowEntry::Kind.
QString kindName(SettingsRowEntry::Kind kind)
{
    // The position in this list is the enum's number: Kind::Demo is 2 and gives "demo". A new kind
    // needs its name at the same place; a number past the end reads as "info".
    static const QStringList names{u"switch"_s,  u"choice"_s, u"demo"_s,   u"list"_s,
                                   u"overlay"_s, u"dialog"_s, u"update"_s, u"info"_s};
    return names.value(static_cast<qsizetype>(kind), u"info"_s);
}

// The text of the first pair with that key, or an empty string. choose() takes an empty result as
// "not offered", so an offered value needs a label that is not empty.
QString valueIn(const QList<std::pair<QString, QString>>& pairs, const QString& key)
{
    for (const auto& [value, text] : pairs) {
        if (value == key)
            return text;
    }
    return {};
}

// The pointer leads into the static list of settingsRows(), so callers may keep it; nullptr means
// the name is unknown.
const SettingsRowEntry* rowEntry(const QString& name)
{
    for (const SettingsRowEntry& row : settingsRows()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

// showRows() fills the rows under exactly these names; a role added here needs its value there as
// well.
const QStringList rowRoles{u"name"_s,        u"kind"_s,    u"symbol"_s,  u"label"_s,   u"detailText"_s,
                           u"detailValue"_s, u"checked"_s, u"current"_s, u"target"_s, u"argument"_s};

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
    // One model per section for the life of the page state: later updates only exchange the rows,
    // so a pointer handed out by rows() stays good.
    for (const QString& section : settingsSections())
        _sections.insert(section, new RowListModel(rowRoles, u"name"_s, this));
    // Whoever switches the world, the switch shows the one that is open.
    connect(&database, &AppDatabase::demoModeChanged, this, &SettingsPageState::showRows);
}

void SettingsPageState::setLanguage(const QString& code)
{
    // An unchanged code sends no signal, so a view bound in both directions does not circle.
    if (_language == code)
        return;
    _language = code;
    emit languageChanged();
    showRows();
}

bool SettingsPageState::demo() const
{
    return database().demoMode();
}

RowListModel* SettingsPageState::rows(const QString& section) const
{
    return _sections.value(section);
}

Row SettingsPageState::shownRow(const QString& name) const
{
    const SettingsRowEntry* entry = rowEntry(name);
    if (!entry)
        return {};
    // The section of a table row must be one of settingsSections(), else there is no model here to
    // read.
    for (const Row& row : _sections.value(entry->section)->rows()) {
        if (row.value(u"name").toString() == name)
            return row;
    }
    return {};
}

QVariantList SettingsPageState::choicesOf(const QString& name) const
{
    QVariantList list;
    if (const SettingsRowEntry* entry = rowEntry(name)) {
        for (const auto& [value, label] : entry->offered)
            list << choice(value, label);
    }
    return list;
}

QString SettingsPageState::shownValue(const SettingsRowEntry& row) const
{
    using Kind = SettingsRowEntry::Kind;
    // The demo flag is asked live, since load() puts no value for this row into _stored.
    if (row.kind == Kind::Demo)
        return FlagSetting::text(demo());
    // The language the window shows, which the program applies at once.
    if (row.choice == &config::appLanguage)
        return _language;
    // Empty for a row without a setting, such as "tags", and for the others until load() has read
    // them.
    return _stored.value(row.name);
}

void SettingsPageState::showRows()
{
    using Kind = SettingsRowEntry::Kind;
    QHash<QString, Rows> sections;
    for (const SettingsRowEntry& entry : settingsRows()) {
        const QString value = shownValue(entry);
        QString detail = entry.detail;
        QString detailValue;
        // Only a choice or the demo row without a fixed detail derives its second line, first from
        // lines, then from offered. With 30 stored, reminderDays finds "Nach 30 Tagen" in offered;
        // with 45 it finds nothing, so the detail becomes "Nach %1 Tagen" and detailValue "45".
        // The two stay apart here; %1 is not filled in.
        if (detail.isEmpty() && (entry.kind == Kind::Choice || entry.kind == Kind::Demo)) {
            detail = valueIn(entry.lines, value);
            if (detail.isEmpty())
                detail = valueIn(entry.offered, value);
            if (detail.isEmpty()) {
                // A value stored by another way than the choice.
                detail = entry.otherLine;
                detailValue = value;
            }
        }
        sections[entry.section].append(Row{{u"name"_s, entry.name},
                                          {u"kind"_s, kindName(entry.kind)},
                                          {u"symbol"_s, entry.icon},
                                          {u"label"_s, entry.label},
                                          {u"detailText"_s, detail},
                                          {u"detailValue"_s, detailValue},
                                          {u"checked"_s, value == u"true"_s},
                                          {u"current"_s, value},
                                          {u"target"_s, entry.target},
                                          {u"argument"_s, entry.argument}});
    }
    // Goes over the models and not over the new groups, so a section without rows is emptied too.
    for (auto it = _sections.cbegin(); it != _sections.cend(); ++it)
        it.value()->setRows(sections.value(it.key()));
}

template <typename Change>
bool SettingsPageState::store(Change change)
{
    return attempt([&] { change(database()); });
}

void SettingsPageState::load()
{
    using Kind = SettingsRowEntry::Kind;
    store([this](AppDatabase& db) {
        for (const SettingsRowEntry& row : settingsRows()) {
            // Comparing with inverted turns a "hidden" flag into a "shown" switch: remindersHidden
            // false with inverted true gives "true", while a row that is not inverted shows its
            // flag as it is.
            if (row.kind == Kind::Switch && row.flag)
                _stored.insert(row.name, FlagSetting::text(db.valueOf(*row.flag) != row.inverted));
            else if (row.number)
                _stored.insert(row.name, QString::number(db.valueOf(*row.number)));
            else if (row.choice)
                _stored.insert(row.name, db.valueOf(*row.choice));
        }
        _categories->setRows(db.table(ratingCategories));
    });
    // Runs after a failed read as well, with what _stored holds by then: values read before the
    // failure are new, the rest are the former ones.
    showRows();
}

void SettingsPageState::setSwitch(const QString& name, bool on)
{
    const SettingsRowEntry* row = rowEntry(name);
    // Comes before the flag check, which would turn the demo row away because it has no flag.
    if (row && row->kind == SettingsRowEntry::Kind::Demo) {
        switchDemo(on);
        return;
    }
    if (!row || row->kind != SettingsRowEntry::Kind::Switch || !row->flag)
        return;
    // The same comparison as in load(), which undoes itself: switching remindersCard on stores
    // true != true, so remindersHidden becomes false.
    store([&](AppDatabase& db) { db.store(*row->flag, on != row->inverted); });
    // Whatever was stored, the switch shows it (also after a failure).
    reload();
}

void SettingsPageState::choose(const QString& name, const QString& value)
{
    const SettingsRowEntry* row = rowEntry(name);
    if (!row || row->kind != SettingsRowEntry::Kind::Choice || valueIn(row->offered, value).isEmpty())
        return;
    const bool stored = store([&](AppDatabase& db) {
        // A number setting takes the offered text as an integer, "30" as 30, so the offered values
        // of such a row must be whole numbers.
        if (row->number)
            db.store(*row->number, value.toInt());
        else if (row->choice)
            db.store(*row->choice, value);
    });
    FlirtdexApp* app = FlirtdexApp::instance();
    if (stored && row->choice == &config::themeMode && app)
        app->setThemeMode(value);
    // setLanguage() runs with or without the program object, because the language row shows
    // _language and not the stored value.
    if (stored && row->choice == &config::appLanguage) {
        if (app)
            app->setLanguage(value);
        setLanguage(value);
    }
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
    // Steps outside the range are drawn to its ends before dividing: 0 gives 0.1 and 60 gives 5.0.
    // The divisor is a double, so step 13 gives 1.3 and not 1.
    return std::clamp(step, 1, 50) / 10.0;
}

int SettingsPageState::stepOf(double weight)
{
    // Infinity and not-a-number have no useful rounding, so they are caught first and land on step
    // 10, the weight 1.0.
    if (!std::isfinite(weight))
        return 10;
    // Halves round away from zero: 1.25 becomes 12.5 and then step 13. A weight of 0.04 rounds to
    // 0 and is lifted to 1.
    return std::clamp(static_cast<int>(std::lround(weight * 10.0)), 1, 50);
}

QString SettingsPageState::weightLine(double weight)
{
    return u"Gewichtung: "_s + oneDecimal(weight);
}

void SettingsPageState::switchDemo(bool on)
{
    // With the wished world open already, the store is not asked to open it again.
    if (on == demo())
        return;
    if (LongWork::running()) {
        emit message(u"Bitte warte, bis die laufende Sicherung abgeschlossen ist."_s);
        // The switch snaps back to the world that is open.
        showRows();
        return;
    }
    try {
        database().useDemoMode(on);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    // On failure the switch snaps back; on success the store said so already.
    showRows();
}

} // namespace flirtdex
