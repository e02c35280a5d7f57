// Deletions that can be undone: what a deletion removes is read first, and
// undo writes it back row by row.
#include "data/app_database.h"
#include "data/records/records.h"
#include "data/store/schema_catalog.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

DeletedRecord AppDatabase::readForUndo(sqlite3* db, const char* table, const QString& id,
                                       std::initializer_list<std::pair<const char*, const char*>> links)
{
    DeletedRecord record;
    // Table and column names are the program's own constants, never input.
    sql::Statement row(db, u"SELECT * FROM "_s + QString::fromLatin1(table) + u" WHERE id=?"_s);
    row.bind(1, id);
    record.tables.append({QString::fromLatin1(table), row.rows()});
    for (const auto& [linkTable, column] : links) {
        sql::Statement linked(db, u"SELECT * FROM "_s + QString::fromLatin1(linkTable) + u" WHERE "_s
                                      + QString::fromLatin1(column) + u"=?"_s);
        linked.bind(1, id);
        record.tables.append({QString::fromLatin1(linkTable), linked.rows()});
    }
    return record;
}

void AppDatabase::undoDeletion(const DeletedRecord& record)
{
    if (record.isEmpty())
        return;
    sqlite3* handle = db();
    {
        sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
        for (const DeletedRecord::TableRows& part : record.tables) {
            // The names come from the store's own read, and are checked against
            // the schema all the same before they reach a statement.
            const schema::Table* table = schema::findTable(part.table);
            if (!table)
                throw StoreError(u"Unbekannte Tabelle "_s + part.table + u'.');
            for (const Row& row : part.rows) {
                QStringList columns;
                QStringList marks;
                QVariantList values;
                for (auto cell = row.cbegin(); cell != row.cend(); ++cell) {
                    if (!schema::hasColumn(*table, cell.key()))
                        throw StoreError(u"Unbekannte Spalte "_s + cell.key() + u" in der Tabelle "_s + part.table + u'.');
                    columns << sql::quoted(cell.key());
                    marks << u"?"_s;
                    values << cell.value();
                }
                sql::Statement insert(handle, u"INSERT INTO "_s + sql::quoted(part.table) + u'(' + columns.join(u',')
                                                  + u") VALUES("_s + marks.join(u',') + u')');
                insert.bindAll(values).run();
            }
        }
        if (record.activityId) {
            sql::Statement points(handle, "DELETE FROM activity_log WHERE id=?");
            points.bind(1, *record.activityId).run();
        }
        transaction.commit();
    }
    notifyChanged(record.topics | (record.activityId ? ChangeTopics(ChangeTopic::Rewards) : ChangeTopics()));
}

} // namespace flirtdex
