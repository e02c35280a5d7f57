/*
 * Builds SQLite files with the table layouts of earlier format versions and offers small queries
 * to inspect a file. A build runs the statements of the first format, then the later steps in
 * ascending order up to the wanted version, and finally stamps the number into user_version. The
 * tables stay empty, so a test has to insert the rows it needs itself. The statements record past
 * layouts and are not derived from the current schema; editing them changes which old files the
 * tests stand for.
 */
#include "historical_schema.h"

#include "data/store/sqlite_wrap.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

namespace {

// The tables of the first file format: no picture column, no stars on events.
const char* const firstVersion[] = {
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE statuses (id TEXT PRIMARY KEY, name TEXT NOT NULL, color TEXT, position INTEGER NOT NULL)",
    "CREATE TABLE tags (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, color TEXT, description TEXT)",
    "CREATE TABLE persons (id TEXT PRIMARY KEY, alias TEXT NOT NULL DEFAULT '', name TEXT, met_at TEXT, location TEXT, status_id TEXT, favorite INTEGER NOT NULL DEFAULT 0, notes TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, deleted_at TEXT, FOREIGN KEY(status_id) REFERENCES statuses(id))",
    "CREATE INDEX persons_alias_idx ON persons(alias)",
    "CREATE TABLE person_tags (person_id TEXT NOT NULL, tag_id TEXT NOT NULL, PRIMARY KEY(person_id,tag_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(tag_id) REFERENCES tags(id) ON DELETE CASCADE)",
    "CREATE TABLE rating_categories (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, min_value REAL NOT NULL DEFAULT 0, max_value REAL NOT NULL DEFAULT 10, weight REAL NOT NULL DEFAULT 1, active INTEGER NOT NULL DEFAULT 1, position INTEGER NOT NULL)",
    "CREATE TABLE ratings (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, category_id TEXT NOT NULL, value REAL NOT NULL, note TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, UNIQUE(person_id,category_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(category_id) REFERENCES rating_categories(id) ON DELETE CASCADE)",
    "CREATE TABLE event_types (id TEXT PRIMARY KEY, name TEXT NOT NULL, position INTEGER NOT NULL)",
    "CREATE TABLE events (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, type_id TEXT, happened_at TEXT NOT NULL, title TEXT NOT NULL, description TEXT, created_at TEXT NOT NULL, FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(type_id) REFERENCES event_types(id))",
    "CREATE INDEX events_happened_idx ON events(happened_at)",
    "CREATE TABLE flirtdex_categories (id TEXT PRIMARY KEY, name TEXT NOT NULL, position INTEGER NOT NULL)",
    "CREATE TABLE flirtdex_entries (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT, category_id TEXT, status TEXT NOT NULL, priority INTEGER NOT NULL DEFAULT 2, progress INTEGER NOT NULL DEFAULT 0, person_id TEXT, created_at TEXT NOT NULL, completed_at TEXT, notes TEXT, FOREIGN KEY(category_id) REFERENCES flirtdex_categories(id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE SET NULL)",
    "CREATE TABLE achievements (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL, threshold INTEGER NOT NULL, metric TEXT NOT NULL)",
};

// One upgrade of the layout. A step that has fewer than three statements fills the remaining slots
// with nullptr, which the build loop skips.
struct Step {
    int version;  // the version this step brought the file to
    // Statements run in array order, and that matters within a step: an index comes after the
    // table it belongs to, as with negative_events in step 13.
    const char* statements[3];
};

// Must stay sorted by version, because the build stops at the first step that is too new. There is
// no step 7, so files of version 6 and 7 have the same tables and differ only in the stored
// number. Later steps build on earlier ones: step 10 adds a column to interview_answers, which
// step 8 creates. contact_ended in step 13 needs its default, since SQLite refuses to add a NOT
// NULL column without a non-null one.
const Step laterSteps[] = {
    {2, {"CREATE TABLE custom_fields (id TEXT PRIMARY KEY, scope TEXT NOT NULL, name TEXT NOT NULL, field_type TEXT NOT NULL, options_json TEXT, position INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 1)",
         "CREATE TABLE custom_field_values (id TEXT PRIMARY KEY, field_id TEXT NOT NULL, entity_id TEXT NOT NULL, value TEXT, UNIQUE(field_id,entity_id), FOREIGN KEY(field_id) REFERENCES custom_fields(id) ON DELETE CASCADE)", nullptr}},
    {3, {"CREATE TABLE saved_filters (id TEXT PRIMARY KEY, name TEXT NOT NULL, config_json TEXT NOT NULL, created_at TEXT NOT NULL)", nullptr, nullptr}},
    {4, {"CREATE TABLE event_tags (event_id TEXT NOT NULL, tag_id TEXT NOT NULL, PRIMARY KEY(event_id,tag_id), FOREIGN KEY(event_id) REFERENCES events(id) ON DELETE CASCADE, FOREIGN KEY(tag_id) REFERENCES tags(id) ON DELETE CASCADE)",
         "CREATE TABLE flirtdex_tags (flirtdex_id TEXT NOT NULL, tag_id TEXT NOT NULL, PRIMARY KEY(flirtdex_id,tag_id), FOREIGN KEY(flirtdex_id) REFERENCES flirtdex_entries(id) ON DELETE CASCADE, FOREIGN KEY(tag_id) REFERENCES tags(id) ON DELETE CASCADE)", nullptr}},
    {5, {"ALTER TABLE persons ADD COLUMN profile_image TEXT", nullptr, nullptr}},
    {6, {"ALTER TABLE events ADD COLUMN rating INTEGER", nullptr, nullptr}},
    {8, {"CREATE TABLE interview_questions (id TEXT PRIMARY KEY, category TEXT NOT NULL, question TEXT NOT NULL, position INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 1)",
         "CREATE TABLE interview_answers (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, question_id TEXT NOT NULL, answer TEXT NOT NULL, updated_at TEXT NOT NULL, UNIQUE(person_id,question_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(question_id) REFERENCES interview_questions(id) ON DELETE CASCADE)", nullptr}},
    {9, {"CREATE TABLE activity_log (id TEXT PRIMARY KEY, action TEXT NOT NULL, points INTEGER NOT NULL, created_at TEXT NOT NULL)",
         "CREATE TABLE store_purchases (item_id TEXT PRIMARY KEY, purchased_at TEXT NOT NULL)", nullptr}},
    {10, {"ALTER TABLE interview_answers ADD COLUMN rating INTEGER CHECK(rating BETWEEN 1 AND 5)", nullptr, nullptr}},
    {11, {"CREATE TABLE ranking_snapshots (snapshot_date TEXT NOT NULL, person_id TEXT NOT NULL, rank INTEGER NOT NULL, score REAL NOT NULL, PRIMARY KEY(snapshot_date, person_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE)",
          "CREATE INDEX ranking_snapshots_date_idx ON ranking_snapshots(snapshot_date)", nullptr}},
    {12, {"CREATE TABLE personal_insiders (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE)",
          "CREATE INDEX personal_insiders_person_idx ON personal_insiders(person_id, updated_at DESC)", nullptr}},
    {13, {"ALTER TABLE persons ADD COLUMN contact_ended INTEGER NOT NULL DEFAULT 0",
          "CREATE TABLE negative_events (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE)",
          "CREATE INDEX negative_events_person_idx ON negative_events(person_id, updated_at DESC)"}},
};

} // namespace

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    // SQLite takes the path as UTF-8 and creates a file that doesn't exist yet. A mistyped path
    // therefore opens as an empty database instead of failing. A failed open is recorded as a test
    // failure, but the function still returns whatever handle it got.
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    return db;
}

// Expects a path without a database: the CREATE statements have no IF NOT EXISTS, so tables that
// are already there get in the way. The handle is opened and closed here, which leaves the file
// free for the code under test.
void writeHistoricalDatabase(const QString& path, int version)
{
    sqlite3* db = openRaw(path);
    for (const char* statement : firstVersion)
        sql::exec(db, statement);
    // Layouts are known up to 13. A higher number, say 15, gets the tables of 13 and still ends up
    // with user_version 15, which imitates a file from a newer program.
    const int built = std::min(version, 13);
    for (const Step& step : laterSteps) {
        // For version 7 the steps 2 to 6 run and the loop ends at step 8. For version 1 it ends at
        // once, leaving the first tables alone.
        if (step.version > built)
            break;
        for (const char* statement : step.statements) {
            if (statement)
                sql::exec(db, statement);
        }
    }
    sql::exec(db, u"PRAGMA user_version = "_s + QString::number(version));
    sqlite3_close(db);
}

// Reads the number through a handle of its own, so it reports what is stored in the file. An empty
// database gives 0, SQLite's default for user_version.
int userVersion(const QString& path)
{
    sqlite3* db = openRaw(path);
    const int version = int(sql::scalarInt(db, "PRAGMA user_version"));
    sqlite3_close(db);
    return version;
}

bool hasTable(sqlite3* db, const QString& name)
{
    // The type filter keeps an index or view of the same name from counting as a table. The
    // comparison is case-sensitive, unlike table names in SQL statements, so the name must be
    // written as it was created.
    return sql::scalarInt(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?", {name}) == 1;
}

bool hasColumn(sqlite3* db, const QString& table, const QString& column)
{
    return sql::scalarInt(db, "SELECT count(*) FROM pragma_table_info(?) WHERE name=?", {table, column}) == 1;
}

} // namespace flirtdex::test
