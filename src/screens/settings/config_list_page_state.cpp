/*
 * Backs the list of one catalogue table, chosen by name. The name is looked up in a fixed set that
 * also supplies the add dialog's title; a name outside it gives an empty list, an empty title and
 * refused edits. Setting the table invalidates the page, load() fills the row model, and add and
 * remove change the database and then reload.
 */
#include "screens/settings/config_list_page_state.h"

#include "controls/formats.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The tables the list page maintains, each with its add dialog's title as
// one sentence (the Italian lower-cases the list's name inside it); any other
// name shows nothing.
struct ListTable {
    QString table;
    QString addTitle;
};
const std::array<ListTable, 4> listTables = {ListTable{u"statuses"_s, u"Statuswerte hinzufügen"_s},
                                             ListTable{u"event_types"_s, u"Ereignistypen hinzufügen"_s},
                                             ListTable{u"tags"_s, u"Tags hinzufügen"_s},
                                             ListTable{u"flirtdex_categories"_s, u"Flirtdex-Kategorien hinzufügen"_s}};

// Points into the constant array above, so the result stays valid and must not be deleted. Null
// means the table is not one of the four.
const ListTable* listTable(const QString& table)
{
    const auto* found = std::find_if(listTables.begin(), listTables.end(),
                                     [&](const ListTable& entry) { return entry.table == table; });
    return found == listTables.end() ? nullptr : found;
}

bool isListTable(const QString& table)
{
    return listTable(table) != nullptr;
}

} // namespace

ConfigListPageState::ConfigListPageState(QObject* parent)
    : ConfigListPageState(AppDatabase::instance(), parent)
{
}

ConfigListPageState::ConfigListPageState(AppDatabase& database, QObject* parent)
    : PageState(ChangeTopics(ChangeTopic::Catalogue) | ChangeTopic::World, parent, &database)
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

// The title does not feed addTitle, which depends on the table alone.
void ConfigListPageState::setTitle(const QString& title)
{
    if (_title == title)
        return;
    _title = title;
    emit tableChanged();
}

QString ConfigListPageState::addTitle() const
{
    // Before a table is set the lookup finds nothing and the title is empty.
    const ListTable* entry = listTable(_table);
    return entry ? entry->addTitle : QString();
}

void ConfigListPageState::load()
{
    // Clearing matters when the name changes from a known table to an unknown one: the old rows
    // would otherwise stay.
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
    // Checked on the trimmed name, so "   " is refused without touching the database.
    if (trimmed.isEmpty() || !isListTable(_table))
        return false;
    bool added = false;
    try {
        if (_table == u"tags"_s) {
            added = addTag(database(), trimmed);
        } else {
            database().insertCategory(_table, trimmed);
            // Reached when insertCategory did not throw; a refused name leaves the flag false.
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
    // Runs after a failed delete as well, so the list again matches the table.
    reload();
    return removed;
}

} // namespace flirtdex
