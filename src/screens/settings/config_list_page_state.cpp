#include "screens/settings/config_list_page_state.h"

#include "controls/formats.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The tables the list page maintains; any other name shows nothing.
const std::array<QString, 4> listTables = {u"statuses"_s, u"event_types"_s, u"tags"_s, u"flirtdex_categories"_s};

bool isListTable(const QString& table)
{
    return std::find(listTables.begin(), listTables.end(), table) != listTables.end();
}

} // namespace

ConfigListPageState::ConfigListPageState(QObject* parent)
    : ConfigListPageState(AppDatabase::instance(), parent)
{
}

ConfigListPageState::ConfigListPageState(AppDatabase& database, QObject* parent)
    : PageState(ChangeTopics(ChangeTopic::Details) | ChangeTopic::World, parent, &database)
    , _rows(new RowListModel({u"id"_s, u"name"_s}, u"id"_s, this))
{
}

void ConfigListPageState::setTable(const QString& table)
{
    if (_table == table)
        return;
    _table = table;
    emit tableChanged();
    invalidate();
}

void ConfigListPageState::setTitle(const QString& title)
{
    if (_title == title)
        return;
    _title = title;
    emit tableChanged();
}

QString ConfigListPageState::addTitle() const
{
    return _title + u" hinzufügen"_s;
}

void ConfigListPageState::load()
{
    if (!isListTable(_table)) {
        _rows->clear();
        return;
    }
    try {
        _rows->setRows(database().table(_table));
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

bool ConfigListPageState::add(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !isListTable(_table))
        return false;
    bool added = false;
    try {
        if (_table == u"tags"_s) {
            added = addTag(database(), trimmed);
        } else {
            database().insertCategory(_table, trimmed);
            added = true;
        }
    } catch (const StoreError&) {
        // A name the table refuses adds nothing; the list says so by itself.
    }
    reload();
    return added;
}

bool ConfigListPageState::remove(const QString& id)
{
    if (!isListTable(_table))
        return false;
    bool removed = false;
    try {
        removed = deleteCatalogueRow(database(), _table, id);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    reload();
    return removed;
}

} // namespace flirtdex
