/*
 * Adds rows for the record tests and finds them again by reading whole tables through the store.
 * Lookups return the first match, so tests should use distinct names.
 */
#include "data/record_fixture.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex::test {

using namespace Qt::StringLiterals;

QString RecordTest::addPerson(const QString& name, QVariantMap values)
{
    // The name argument wins over a "name" already in values, since the id is looked up by it
    // afterwards.
    values.insert(u"name"_s, name);
    db().savePerson(values);
    return idOf(u"persons"_s, name);
}

QString RecordTest::idOf(const QString& table, const QString& name)
{
    for (const Row& row : db().table(table)) {
        if (row.value(u"name"_s).toString() == name || row.value(u"title"_s).toString() == name)
            return row.value(u"id"_s).toString();
    }
    // Marks the test as failed but returns an empty id, so the test runs on.
    ADD_FAILURE() << "no row named " << name.toStdString() << " in " << table.toStdString();
    return {};
}

QString RecordTest::idAt(const QString& table, int position)
{
    for (const Row& row : db().table(table)) {
        if (row.value(u"position"_s).toInt() == position)
            return row.value(u"id"_s).toString();
    }
    ADD_FAILURE() << "no row at position " << position << " in " << table.toStdString();
    return {};
}

QString RecordTest::addTag(const QString& name)
{
    // The tag list screen owns adding tags; the test writes the row itself.
    const QString id = newId();
    sql::Statement statement(db().db(), "INSERT INTO tags(id,name) VALUES(?,?)");
    statement.bind(1, id).bind(2, name).run();
    return id;
}

Row RecordTest::rowOf(const QString& table, const QString& id)
{
    for (const Row& row : db().table(table)) {
        if (row.value(u"id"_s).toString() == id)
            return row;
    }
    // Unlike the id lookups, a missing row is no failure here; the caller gets an empty row.
    return {};
}

} // namespace flirtdex::test
