// What the dashboard's reminders are made from: each person's first timeline
// entry and the yearly custom dates.
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Text that is not JSON, or JSON that is not an array, yields an empty list instead of an error,
// and elements other than strings are dropped. An unset setting, passed in as an empty string,
// ends the same way.
QStringList idsFromJson(const QString& json)
{
    QStringList ids;
    for (const QJsonValue& value : QJsonDocument::fromJson(json.toUtf8()).array()) {
        if (value.isString())
            ids << value.toString();
    }
    return ids;
}

} // namespace

// min compares the stored values, so the result is the earliest entry as long as the timestamps
// sort in time order. Persons without entries are absent from the map. Persons in the trash are
// not filtered here; reminders() drops them by their missing name.
QHash<QString, QString> AppDatabase::firstEncounters()
{
    // One seek per person in events_person_time_idx.
    sql::Statement statement(db(), "SELECT person_id, min(happened_at) FROM events GROUP BY person_id");
    QHash<QString, QString> first;
    while (statement.step())
        first.insert(statement.text(0), statement.text(1));
    return first;
}

Rows AppDatabase::yearlyDateValues()
{
    // With no field marked as yearly the query is not run at all.
    const QStringList ids = idsFromJson(setting(keys::yearlyCustomFields).value_or(QString()));
    if (ids.isEmpty())
        return {};
    // The ids are bound as one JSON text, never spliced into the statement.
    sql::Statement statement(db(), "SELECT v.entity_id AS person_id, f.name AS field_name, v.value AS value "
                                   "FROM custom_field_values v JOIN custom_fields f ON f.id=v.field_id "
                                   "WHERE f.field_type='Datum' AND f.active=1 "
                                   "AND f.id IN (SELECT value FROM json_each(?)) AND trim(coalesce(v.value,''))<>''");
    statement.bind(1, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
    return statement.rows();
}

bool AppDatabase::isYearlyField(const QString& fieldId)
{
    return idsFromJson(setting(keys::yearlyCustomFields).value_or(QString())).contains(fieldId);
}

void AppDatabase::setYearlyField(const QString& fieldId, bool yearly)
{
    QStringList ids = idsFromJson(setting(keys::yearlyCustomFields).value_or(QString()));
    // Returns when the field is already in the wanted state, which avoids a needless write and
    // keeps an id from being added twice.
    if (ids.contains(fieldId) == yearly)
        return;
    if (yearly)
        ids << fieldId;
    else
        ids.removeAll(fieldId);
    // The setting holds the whole list, so it is rewritten in full in the form that idsFromJson
    // reads back.
    setSetting(keys::yearlyCustomFields,
               QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
}

} // namespace flirtdex
