// What hangs on a profile besides its row: ratings, custom fields, saved
// filters of the people list, negative events and personal insiders, and the
// appending of catalogue rows.
#include "data/app_database.h"
#include "data/records/records.h"
#include "data/rewards/rewards.h"
#include "data/store/schema_catalog.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <nlohmann/json.hpp>

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Written into and asked of the scope column, so fields of another scope neither appear in the
// list nor count for positions.
const QString personScope = u"person"_s;

// The catalogues a row may be appended to by name.
const std::array<QString, 4> catalogueTables = {u"statuses"_s, u"event_types"_s, u"flirtdex_categories"_s,
                                                u"rating_categories"_s};

} // namespace

// The ordered object keeps the keys in the order of the assignments below, so equal settings give
// equal text. A missing status is written as null, which fromJson() skips, leaving the default.
QString SavedFilterConfig::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["statusId"] = statusId ? nlohmann::ordered_json(statusId->toStdString()) : nlohmann::ordered_json(nullptr);
    object["favoritesOnly"] = favoritesOnly;
    object["onlyWithLocation"] = onlyWithLocation;
    object["minScore"] = minScore;
    object["sortMode"] = sortMode.toStdString();
    return QString::fromStdString(object.dump());
}

// Starts from the defaults and takes over a key only when it is present with the expected type, so
// one bad entry does not cost the others: {"minScore":"3","favoritesOnly":true} sets favoritesOnly
// and leaves minScore at its default.
SavedFilterConfig SavedFilterConfig::fromJson(const QString& text)
{
    SavedFilterConfig config;
    // With exceptions switched off, unreadable text gives a discarded value; that is no object, so
    // the defaults are returned.
    const auto object = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!object.is_object())
        return config;
    if (const auto it = object.find("statusId"); it != object.end() && it->is_string())
        config.statusId = QString::fromStdString(it->get<std::string>());
    if (const auto it = object.find("favoritesOnly"); it != object.end() && it->is_boolean())
        config.favoritesOnly = it->get<bool>();
    if (const auto it = object.find("onlyWithLocation"); it != object.end() && it->is_boolean())
        config.onlyWithLocation = it->get<bool>();
    if (const auto it = object.find("minScore"); it != object.end() && it->is_number())
        config.minScore = it->get<double>();
    if (const auto it = object.find("sortMode"); it != object.end() && it->is_string())
        config.sortMode = QString::fromStdString(it->get<std::string>());
    return config;
}

// Gives every active category, with value NULL where this person has no rating. The person is
// tested in the join's ON clause for that reason: in WHERE the test would drop the unrated
// categories.
Rows AppDatabase::ratingsFor(const QString& personId)
{
    sql::Statement statement(db(), "SELECT c.*,r.value AS value FROM rating_categories c "
                                   "LEFT JOIN ratings r ON r.category_id=c.id AND r.person_id=? "
                                   "WHERE c.active=1 ORDER BY c.position");
    statement.bind(1, personId);
    return statement.rows();
}

// Every save writes a whole new row with its own id and both times set to now. A row that REPLACE
// removes for a unique key leaves nothing behind, so its creation time is not kept.
void AppDatabase::saveRating(const QString& personId, const QString& categoryId, double value)
{
    const QString now = nowText();
    writeEarning(rewards::actions::ratingSaved, ChangeTopic::Ratings, [&](sqlite3* handle) {
        sql::Statement statement(handle, "INSERT OR REPLACE INTO ratings(id,person_id,category_id,value,created_at,"
                                         "updated_at) VALUES(?,?,?,?,?,?)");
        statement.bindAll({newId(), personId, categoryId, value, now, now}).run();
    });
}

Rows AppDatabase::customFields()
{
    sql::Statement statement(db(), "SELECT * FROM custom_fields WHERE scope=? AND active=1 ORDER BY position");
    statement.bind(1, personScope);
    return statement.rows();
}

// Maps field ids to values. A NULL value becomes empty text, so its field still has an entry; a
// field without a row has none.
QMap<QString, QString> AppDatabase::customValues(const QString& personId)
{
    sql::Statement statement(db(), "SELECT field_id,value FROM custom_field_values WHERE entity_id=?");
    statement.bind(1, personId);
    QMap<QString, QString> values;
    while (statement.step())
        values.insert(statement.text(0), statement.isNull(1) ? QString(u""_s) : statement.text(1));
    return values;
}

void AppDatabase::addCustomField(const QString& name, const QString& fieldType)
{
    sqlite3* handle = db();
    // Counts inactive fields too, although customFields() leaves them out: with three fields, one
    // of them inactive, the new one gets position 3, behind positions 0 to 2.
    const qint64 position = sql::scalarInt(handle, "SELECT count(*) FROM custom_fields WHERE scope=?", {personScope});
    sql::Statement statement(handle, "INSERT INTO custom_fields(id,scope,name,field_type,position) VALUES(?,?,?,?,?)");
    statement.bindAll({newId(), personScope, name, fieldType, position}).run();
    notifyChanged(ChangeTopic::Details);
}

// The id is new each time, so REPLACE can meet an earlier value only through another unique key of
// the table.
void AppDatabase::saveCustomValue(const QString& fieldId, const QString& personId, const QString& value)
{
    sql::Statement statement(db(), "INSERT OR REPLACE INTO custom_field_values(id,field_id,entity_id,value) "
                                   "VALUES(?,?,?,?)");
    statement.bindAll({newId(), fieldId, personId, value}).run();
    notifyChanged(ChangeTopic::Details);
}

Rows AppDatabase::savedFilters()
{
    sql::Statement statement(db(), "SELECT * FROM saved_filters ORDER BY created_at DESC");
    return statement.rows();
}

// The settings go into one JSON column, and each call inserts a row under a new id; an existing
// filter is not looked up or updated.
void AppDatabase::saveFilter(const QString& name, const SavedFilterConfig& config)
{
    sql::Statement statement(db(), "INSERT INTO saved_filters(id,name,config_json,created_at) VALUES(?,?,?,?)");
    statement.bindAll({newId(), name, config.toJson(), nowText()}).run();
    notifyChanged(ChangeTopic::Details);
}

void AppDatabase::deleteSavedFilter(const QString& id)
{
    sql::Statement statement(db(), "DELETE FROM saved_filters WHERE id=?");
    statement.bind(1, id).run();
    notifyChanged(ChangeTopic::Details);
}

Rows AppDatabase::negativeEventsForPerson(const QString& personId)
{
    // While the setting is off the list is empty, but the rows stay stored and appear again once
    // it is on.
    if (!valueOf(config::negativeEvents))
        return {};
    sql::Statement statement(db(), "SELECT * FROM negative_events WHERE person_id=? ORDER BY updated_at DESC");
    statement.bind(1, personId);
    return statement.rows();
}

// Shares saveNote() with the insiders. The table name must be a fixed literal, as it is here,
// since saveNote() puts it into the SQL text unquoted.
void AppDatabase::saveNegativeEvent(const QString& content, const std::optional<QString>& id,
                                    const QString& personId, const QString& title)
{
    saveNote("negative_events", content, id, personId, title, rewards::actions::negativeEventAdded,
             rewards::actions::negativeEventEdited);
}

DeletedRecord AppDatabase::deleteNegativeEvent(const QString& id)
{
    return deleteNote("negative_events", id);
}

Rows AppDatabase::personalInsidersForPerson(const QString& personId)
{
    sql::Statement statement(db(), "SELECT * FROM personal_insiders WHERE person_id=? ORDER BY updated_at DESC");
    statement.bind(1, personId);
    return statement.rows();
}

void AppDatabase::savePersonalInsider(const QString& content, const std::optional<QString>& id,
                                      const QString& personId, const QString& title)
{
    saveNote("personal_insiders", content, id, personId, title, rewards::actions::insiderAdded,
             rewards::actions::insiderEdited);
}

DeletedRecord AppDatabase::deletePersonalInsider(const QString& id)
{
    return deleteNote("personal_insiders", id);
}

// The id decides twice: without one, the entry gets a fresh id and counts as addedAction; with
// one, the row of that id is replaced under editedAction. If no such row exists, it is inserted
// under the given id.
void AppDatabase::saveNote(const char* table, const QString& content, const std::optional<QString>& id,
                           const QString& personId, const QString& title, QStringView addedAction,
                           QStringView editedAction)
{
    const QString now = nowText();
    // Saving an edit replaces the row, so an edited entry carries the time of
    // the edit as its creation time as well.
    writeEarning(id ? editedAction : addedAction, ChangeTopic::Details, [&](sqlite3* handle) {
        sql::Statement statement(handle, u"INSERT OR REPLACE INTO "_s + QString::fromLatin1(table)
                                             + u"(id,person_id,title,content,created_at,updated_at) "
                                               u"VALUES(?,?,?,?,?,?)"_s);
        statement.bindAll({id.value_or(newId()), personId, title, content, now, now}).run();
    });
}

DeletedRecord AppDatabase::deleteNote(const char* table, const QString& id)
{
    sqlite3* handle = db();
    DeletedRecord record;
    {
        // Read and delete share one transaction, so the record holds the row exactly as it was
        // deleted. The inner block ends it before the change is raised, so listeners find the row
        // gone.
        sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
        record = readForUndo(handle, table, id, {});
        sql::Statement statement(handle, u"DELETE FROM "_s + QString::fromLatin1(table) + u" WHERE id=?"_s);
        statement.bind(1, id).run();
        transaction.commit();
    }
    // Set after the read, which replaces the whole record.
    record.topics = ChangeTopic::Details;
    notifyChanged(ChangeTopic::Details);
    return record;
}

void AppDatabase::insertCategory(const QString& table, const QString& name)
{
    // The table name becomes part of the statement, so only the four fixed
    // catalogue names are accepted.
    if (std::find(catalogueTables.begin(), catalogueTables.end(), table) == catalogueTables.end())
        throw StoreError(u"Unbekannte Liste: "_s + table);
    sqlite3* handle = db();
    const QString quotedTable = sql::quoted(table);
    // The count becomes the position, so a list with four rows gives the new one 4. The UTF-8
    // temporary lives until the call returns, which keeps the pointer valid.
    const qint64 position = sql::scalarInt(handle, (u"SELECT count(*) FROM "_s + quotedTable).toUtf8().constData());
    // Only rating categories get weight and active here; active=1 is what makes ratingsFor() list
    // the new category.
    const bool weighted = table == u"rating_categories"_s;
    sql::Statement statement(handle, u"INSERT INTO "_s + quotedTable
                                         + (weighted ? u"(id,name,position,weight,active) VALUES(?,?,?,1,1)"_s
                                                     : u"(id,name,position) VALUES(?,?,?)"_s));
    statement.bindAll({newId(), name, position}).run();
    // A rating category weighs in every score.
    notifyChanged(weighted ? ChangeTopics(ChangeTopic::Catalogue) | ChangeTopic::Ratings
                           : ChangeTopics(ChangeTopic::Catalogue));
}

} // namespace flirtdex
