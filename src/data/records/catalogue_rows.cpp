/*
 * Deletes catalogue rows and adds tags, each with one writing statement, and raises a change only
 * after that statement has taken effect. In both functions false means that nothing changed.
 */
#include "data/records/catalogue_rows.h"

#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <sqlite3.h>

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The table name becomes part of the statement: only these are accepted.
const std::array<QString, 5> deletableTables = {u"statuses"_s, u"event_types"_s, u"flirtdex_categories"_s,
                                                u"rating_categories"_s, u"tags"_s};

} // namespace

bool deleteCatalogueRow(AppDatabase& database, const QString& table, const QString& id)
{
    if (std::find(deletableTables.begin(), deletableTables.end(), table) == deletableTables.end())
        throw StoreError(u"Unbekannte Liste: "_s + table);
    sqlite3* handle = database.db();
    try {
        sql::Statement(handle, u"DELETE FROM "_s + sql::quoted(table) + u" WHERE id=?"_s).bind(1, id).run();
    } catch (const StoreError&) {
        // A row still in use: the foreign keys refuse, and the list stays as it was.
        return false;
    }
    // A DELETE that matches no row succeeds too; the change count tells that case apart. It counts
    // only rows of this table, not those that foreign keys remove along with it.
    if (sqlite3_changes(handle) == 0)
        return false;
    // A tag's links and a category's ratings go with the row, so the topics that show them are
    // raised as well; the other three tables raise Catalogue alone.
    database.notifyChanged(table == u"tags"_s ? ChangeTopics(ChangeTopic::Catalogue) | ChangeTopic::Persons
                                                    | ChangeTopic::Events | ChangeTopic::Goals
                                              : table == u"rating_categories"_s
                                                    ? ChangeTopics(ChangeTopic::Catalogue) | ChangeTopic::Persons
                                                          | ChangeTopic::Ratings
                                                    : ChangeTopics(ChangeTopic::Catalogue));
    return true;
}

bool addTag(AppDatabase& database, const QString& name)
{
    const QString id = QString::number(database.now().time_since_epoch().count());
    sqlite3* handle = database.db();
    // Looked up first, so that a name already taken gives false instead of a failed insert.
    if (sql::scalarInt(handle, "SELECT count(*) FROM tags WHERE name=?", {name}) > 0)
        return false;
    sql::Statement(handle, "INSERT INTO tags(id,name) VALUES(?,?)").bindAll({id, name}).run();
    database.notifyChanged(ChangeTopic::Catalogue);
    return true;
}

} // namespace flirtdex
