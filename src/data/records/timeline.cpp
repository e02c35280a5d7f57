// The timeline of encounters and the goals list with their tag links.
#include "data/app_database.h"
#include "data/records/record_queries.h"
#include "data/records/records.h"
#include "data/rewards/rewards.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Reads and writes the timeline events and the goal entries, together with the tag links of both.
// Reads run a prepared query and return its rows. Adding, changing an event and deleting go
// through writeEarning, which runs the passed statements and logs the points in one transaction,
// then announces the topic. Deletions also copy the rows first, so that undoDeletion can write
// them back. Saving a goal edit logs no points here and replaces the tag links in a transaction of
// its own.
const QString goalIdea = u"Idee"_s;
const QString goalActive = u"aktiv"_s;
const QString goalReached = u"erreicht"_s;

QVariant nullable(const std::optional<QString>& value)
{
    // Only a missing value becomes an empty variant. An empty string is kept as a string here,
    // unlike in trimmedOrNull.
    return value ? QVariant(*value) : QVariant();
}

QVariant nullable(const std::optional<int>& value)
{
    return value ? QVariant(*value) : QVariant();
}

// Trimmed text; blank stays as nothing.
QVariant trimmedOrNull(const std::optional<QString>& value)
{
    if (!value)
        return {};
    const QString trimmed = value->trimmed();
    // "  Kino " becomes "Kino"; "   " gives an empty variant, just like a missing value.
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// One link per tag, one statement each; a link that exists already stays.
void insertTagLinks(sqlite3* db, const char* statementText, const QString& ownerId, const QStringList& tagIds)
{
    // Prepared once and run per tag, so the text must take the owner as parameter 1 and the tag as
    // parameter 2. With no tags nothing runs.
    sql::Statement statement(db, statementText);
    for (const QString& tagId : tagIds) {
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        statement.reset();
        statement.bind(1, ownerId).bind(2, tagId).run();
    }
}

} // namespace

Rows AppDatabase::events(const std::optional<QString>& personId)
{
    sqlite3* handle = db();
    const bool enabled = valueOf(config::negativeEvents);
    // The query text depends on whether a person is given; parameter 3 is bound only in that case,
    // so both checks must stay in step.
    sql::Statement statement(handle, queries::events(personId.has_value()));
    statement.bind(1, enabled ? 1 : 0).bind(2, queries::withoutName.toString());
    if (personId)
        statement.bind(3, *personId);
    return statement.rows();
}

Rows AppDatabase::newestEvents(int count)
{
    sqlite3* handle = db();
    // Read on every call, so a changed setting shows in the next result.
    const bool enabled = valueOf(config::negativeEvents);
    sql::Statement statement(handle, queries::newestEvents());
    statement.bind(1, enabled ? 1 : 0).bind(2, queries::withoutName.toString()).bind(3, count);
    return statement.rows();
}

QHash<QString, qsizetype> AppDatabase::eventsPerYear()
{
    QHash<QString, qsizetype> counts;
    sql::Statement statement(db(), queries::eventsPerYear());
    // insert replaces an equal key, so a year's count must arrive in a single row. The hash keeps
    // no order of years.
    for (const Row& year : statement.rows())
        counts.insert(year.value(u"year").toString(), year.value(u"count").toLongLong());
    return counts;
}

Rows AppDatabase::eventFacts()
{
    sqlite3* handle = db();
    const bool enabled = valueOf(config::negativeEvents);
    sql::Statement statement(handle, queries::eventFacts());
    // The parameters are the other way round than in events() and newestEvents(): the placeholder
    // name first, the switch second.
    statement.bind(1, queries::withoutName.toString()).bind(2, enabled ? 1 : 0);
    return statement.rows();
}

void AppDatabase::addEvent(const EventDraft& event)
{
    // Made before the write because the event row and its tag links share it.
    const QString id = newId();
    writeEarning(rewards::actions::timelineAdded, ChangeTopic::Events, [&](sqlite3* handle) {
        sql::Statement statement(handle, "INSERT INTO events(id,person_id,type_id,happened_at,title,description,"
                                         "rating,created_at) VALUES(?,?,?,?,?,?,?,?)");
        statement
            .bindAll({id, event.personId, nullable(event.typeId), timestamp(event.happenedAt), event.title,
                      nullable(event.description), nullable(event.rating), nowText()})
            .run();
        insertTagLinks(handle, "INSERT OR IGNORE INTO event_tags(event_id,tag_id) VALUES(?,?)", id, event.tagIds);
    });
}

void AppDatabase::updateEvent(const QString& id, const EventChange& change)
{
    // Person, creation time and tag links stay as they are; an optional field without a value
    // overwrites the stored one with nothing.
    writeEarning(rewards::actions::timelineChanged, ChangeTopic::Events, [&](sqlite3* handle) {
        sql::Statement statement(handle, "UPDATE events SET title=?,description=?,type_id=?,rating=?,happened_at=? "
                                         "WHERE id=?");
        statement
            .bindAll({change.title, nullable(change.description), nullable(change.typeId), nullable(change.rating),
                      timestamp(change.happenedAt), id})
            .run();
    });
}

DeletedRecord AppDatabase::deleteEvent(const QString& id)
{
    DeletedRecord record;
    record.topics = ChangeTopic::Events;
    // The id of the logged points goes into the record, so that undoing the deletion also takes
    // back what it earned.
    record.activityId = writeEarning(rewards::actions::timelineChanged, ChangeTopic::Events, [&](sqlite3* handle) {
        // Must run before the DELETE, while the rows still exist. The event comes first in the
        // record and its links after it, the order in which undo inserts them.
        record.tables = readForUndo(handle, "events", id, {{"event_tags", "event_id"}}).tables;
        sql::Statement statement(handle, "DELETE FROM events WHERE id=?");
        statement.bind(1, id).run();
    });
    return record;
}

Rows AppDatabase::flirtdex()
{
    sql::Statement statement(db(), queries::flirtdex(false));
    return statement.rows();
}

Rows AppDatabase::flirtdexForPerson(const QString& personId)
{
    sql::Statement statement(db(), queries::flirtdex(true));
    statement.bind(1, personId);
    return statement.rows();
}

void AppDatabase::addFlirtdex(const GoalDraft& goal)
{
    const QString id = newId();
    writeEarning(rewards::actions::flirtdexAdded, ChangeTopic::Goals, [&](sqlite3* handle) {
        sql::Statement statement(handle, "INSERT INTO flirtdex_entries(id,title,description,category_id,person_id,"
                                         "status,priority,created_at) VALUES(?,?,?,?,?,?,?,?)");
        // A new goal starts as "Idee"; progress and completion time are not named, so the table's
        // defaults apply.
        statement
            .bindAll({id, goal.title, nullable(goal.description), nullable(goal.categoryId), nullable(goal.personId),
                      goalIdea, goal.priority, nowText()})
            .run();
        insertTagLinks(handle, "INSERT OR IGNORE INTO flirtdex_tags(flirtdex_id,tag_id) VALUES(?,?)", id,
                       goal.tagIds);
    });
}

DeletedRecord AppDatabase::deleteFlirtdex(const QString& id)
{
    DeletedRecord record;
    record.topics = ChangeTopic::Goals;
    record.activityId = writeEarning(rewards::actions::flirtdexChanged, ChangeTopic::Goals, [&](sqlite3* handle) {
        // Entry and links are read in the same transaction as the DELETE, so the copy matches what
        // is removed.
        record.tables = readForUndo(handle, "flirtdex_entries", id, {{"flirtdex_tags", "flirtdex_id"}}).tables;
        sql::Statement statement(handle, "DELETE FROM flirtdex_entries WHERE id=?");
        statement.bind(1, id).run();
    });
    return record;
}

void AppDatabase::saveFlirtdexEdit(const QString& id, const GoalEdit& edit)
{
    QVariantMap values{
        {u"title"_s, edit.title.trimmed()},
        {u"description"_s, trimmedOrNull(edit.description)},
        {u"category_id"_s, nullable(edit.categoryId)},
        {u"person_id"_s, nullable(edit.personId)},
        {u"priority"_s, edit.priority},
    };
    // Status, progress and completion time are set together so they cannot contradict each other.
    // A save leads only to "erreicht" with 100 or "aktiv" with 0: an "Idee" saved without done
    // becomes "aktiv".
    if (edit.done) {
        values.insert(u"status"_s, goalReached);
        values.insert(u"progress"_s, 100);
        values.insert(u"completed_at"_s, nowText());
    } else {
        values.insert(u"status"_s, goalActive);
        values.insert(u"progress"_s, 0);
        // Clears the time left from an earlier completion when a goal is reopened.
        values.insert(u"completed_at"_s, QVariant());
    }
    update(u"flirtdex_entries"_s, id, values);

    // The links are replaced as a whole: a tag that fails to link must not
    // leave the entry without the links it had.
    sqlite3* handle = db();
    sql::Transaction transaction(handle);
    // Removing all links first also drops deselected tags: stored a and b with b and c chosen ends
    // as b and c. An empty choice leaves none.
    sql::Statement remove(handle, "DELETE FROM flirtdex_tags WHERE flirtdex_id=?");
    remove.bind(1, id).run();
    insertTagLinks(handle, "INSERT OR IGNORE INTO flirtdex_tags(flirtdex_id,tag_id) VALUES(?,?)", id, edit.tagIds);
    transaction.commit();
    // Sent after the commit, so that whoever reloads on it finds the new links.
    notifyChanged(ChangeTopic::Goals);
}

} // namespace flirtdex
