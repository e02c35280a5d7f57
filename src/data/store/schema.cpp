// Creation and upgrade steps of the database file. The statements are the file
// format: they stay exactly as older versions wrote them, so files of every
// earlier version upgrade to the same shape as a new one.
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <sqlite3.h>

namespace flirtdex {

namespace {

// Adds a column; a "duplicate column" error means an earlier step or version
// already added it, and only that error is tolerated.
void addColumnTolerant(sqlite3* db, const char* statement)
{
    // sql::exec signals a failed statement by throwing StoreError, so the decision whether to go
    // on is made in the handler below.
    try {
        sql::exec(db, statement);
    } catch (const StoreError& error) {
        // SQLite reports an existing column with its general error code, so the message text is
        // what tells this case apart. Lower-casing keeps the match independent of capitals.
        if (!error.message().toLower().contains(QStringLiteral("duplicate column")))
            throw;
    }
}

// Shared by createSchema and the step to version 2. IF NOT EXISTS lets the helper run on a file
// that has the tables already, but it then leaves their columns as they are.
void createCustomFields(sqlite3* db)
{
    sql::exec(db, "CREATE TABLE IF NOT EXISTS custom_fields (id TEXT PRIMARY KEY, scope TEXT NOT NULL, name TEXT NOT NULL, field_type TEXT NOT NULL, options_json TEXT, position INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 1)");
    // UNIQUE(field_id,entity_id) keeps at most one value per field and entity. Deleting a field
    // takes its values along when foreign_keys is on for the connection; entity_id has no foreign
    // key, so the database does not tie a value to the entity's row.
    sql::exec(db, "CREATE TABLE IF NOT EXISTS custom_field_values (id TEXT PRIMARY KEY, field_id TEXT NOT NULL, entity_id TEXT NOT NULL, value TEXT, UNIQUE(field_id,entity_id), FOREIGN KEY(field_id) REFERENCES custom_fields(id) ON DELETE CASCADE)");
}

void createSavedFilters(sqlite3* db)
{
    sql::exec(db, "CREATE TABLE IF NOT EXISTS saved_filters (id TEXT PRIMARY KEY, name TEXT NOT NULL, config_json TEXT NOT NULL, created_at TEXT NOT NULL)");
}

void createEntityTags(sqlite3* db)
{
    // The composite primary key stops a tag from being attached twice to the same event. Deleting
    // the event or the tag removes only the link, not the other side.
    sql::exec(db, "CREATE TABLE IF NOT EXISTS event_tags (event_id TEXT NOT NULL, tag_id TEXT NOT NULL, PRIMARY KEY(event_id,tag_id), FOREIGN KEY(event_id) REFERENCES events(id) ON DELETE CASCADE, FOREIGN KEY(tag_id) REFERENCES tags(id) ON DELETE CASCADE)");
    sql::exec(db, "CREATE TABLE IF NOT EXISTS flirtdex_tags (flirtdex_id TEXT NOT NULL, tag_id TEXT NOT NULL, PRIMARY KEY(flirtdex_id,tag_id), FOREIGN KEY(flirtdex_id) REFERENCES flirtdex_entries(id) ON DELETE CASCADE, FOREIGN KEY(tag_id) REFERENCES tags(id) ON DELETE CASCADE)");
}

void createInterviews(sqlite3* db)
{
    sql::exec(db, "CREATE TABLE IF NOT EXISTS interview_questions (id TEXT PRIMARY KEY, category TEXT NOT NULL, question TEXT NOT NULL, position INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 1)");
    // One answer per person and question, so a new answer has to replace the old one. A NULL
    // rating passes the CHECK, because SQLite refuses a row only when the condition is false; 0
    // and 6 are refused.
    sql::exec(db, "CREATE TABLE IF NOT EXISTS interview_answers (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, question_id TEXT NOT NULL, answer TEXT NOT NULL, rating INTEGER CHECK(rating BETWEEN 1 AND 5), updated_at TEXT NOT NULL, UNIQUE(person_id,question_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(question_id) REFERENCES interview_questions(id) ON DELETE CASCADE)");
}

void createRewards(sqlite3* db)
{
    sql::exec(db, "CREATE TABLE IF NOT EXISTS activity_log (id TEXT PRIMARY KEY, action TEXT NOT NULL, points INTEGER NOT NULL, created_at TEXT NOT NULL)");
    // With item_id as primary key an item has at most one purchase row; a second plain INSERT for
    // it fails.
    sql::exec(db, "CREATE TABLE IF NOT EXISTS store_purchases (item_id TEXT PRIMARY KEY, purchased_at TEXT NOT NULL)");
}

void createRankingHistory(sqlite3* db)
{
    // The key allows one row per person and snapshot_date, so a second snapshot under the same
    // date has to replace the first.
    sql::exec(db, "CREATE TABLE IF NOT EXISTS ranking_snapshots (snapshot_date TEXT NOT NULL, person_id TEXT NOT NULL, rank INTEGER NOT NULL, score REAL NOT NULL, PRIMARY KEY(snapshot_date, person_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE)");
    sql::exec(db, "CREATE INDEX IF NOT EXISTS ranking_snapshots_date_idx ON ranking_snapshots(snapshot_date)");
}

void createPersonalInsiders(sqlite3* db)
{
    sql::exec(db, "CREATE TABLE IF NOT EXISTS personal_insiders (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE)");
    // Person first, then updated_at descending, so the entries of one person can be read newest
    // first without a separate sort.
    sql::exec(db, "CREATE INDEX IF NOT EXISTS personal_insiders_person_idx ON personal_insiders(person_id, updated_at DESC)");
}

} // namespace

// The contact_ended column comes only from here: the CREATE TABLE for persons in createSchema does
// not list it. A new file therefore goes through the same ALTER as an upgraded one and has the
// column at the end of the table.
void AppDatabase::createNegativeEvents(sqlite3* db)
{
    // SQLite adds a NOT NULL column only together with a non-NULL default; rows that exist already
    // then read as 0.
    addColumnTolerant(db, "ALTER TABLE persons ADD COLUMN contact_ended INTEGER NOT NULL DEFAULT 0");
    sql::exec(db, "CREATE TABLE IF NOT EXISTS negative_events (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE)");
    sql::exec(db, "CREATE INDEX IF NOT EXISTS negative_events_person_idx ON negative_events(person_id, updated_at DESC)");
}

// Meant for an empty file: the statements in the list have no IF NOT EXISTS, so the first one
// fails if settings exists. The method opens no transaction and does not write user_version
// itself.
void AppDatabase::createSchema(sqlite3* db)
{
    static const char* const statements[] = {
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE statuses (id TEXT PRIMARY KEY, name TEXT NOT NULL, color TEXT, position INTEGER NOT NULL)",
        "CREATE TABLE tags (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, color TEXT, description TEXT)",
        "CREATE TABLE persons (id TEXT PRIMARY KEY, alias TEXT NOT NULL DEFAULT '', name TEXT, profile_image TEXT, met_at TEXT, location TEXT, status_id TEXT, favorite INTEGER NOT NULL DEFAULT 0, notes TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, deleted_at TEXT, FOREIGN KEY(status_id) REFERENCES statuses(id))",
        "CREATE INDEX persons_alias_idx ON persons(alias)",
        "CREATE TABLE person_tags (person_id TEXT NOT NULL, tag_id TEXT NOT NULL, PRIMARY KEY(person_id,tag_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(tag_id) REFERENCES tags(id) ON DELETE CASCADE)",
        "CREATE TABLE rating_categories (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, min_value REAL NOT NULL DEFAULT 0, max_value REAL NOT NULL DEFAULT 10, weight REAL NOT NULL DEFAULT 1, active INTEGER NOT NULL DEFAULT 1, position INTEGER NOT NULL)",
        "CREATE TABLE ratings (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, category_id TEXT NOT NULL, value REAL NOT NULL, note TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, UNIQUE(person_id,category_id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(category_id) REFERENCES rating_categories(id) ON DELETE CASCADE)",
        "CREATE TABLE event_types (id TEXT PRIMARY KEY, name TEXT NOT NULL, position INTEGER NOT NULL)",
        "CREATE TABLE events (id TEXT PRIMARY KEY, person_id TEXT NOT NULL, type_id TEXT, happened_at TEXT NOT NULL, title TEXT NOT NULL, description TEXT, rating INTEGER CHECK(rating BETWEEN 1 AND 5), created_at TEXT NOT NULL, FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE CASCADE, FOREIGN KEY(type_id) REFERENCES event_types(id))",
        "CREATE INDEX events_happened_idx ON events(happened_at)",
        "CREATE TABLE flirtdex_categories (id TEXT PRIMARY KEY, name TEXT NOT NULL, position INTEGER NOT NULL)",
        "CREATE TABLE flirtdex_entries (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT, category_id TEXT, status TEXT NOT NULL, priority INTEGER NOT NULL DEFAULT 2, progress INTEGER NOT NULL DEFAULT 0, person_id TEXT, created_at TEXT NOT NULL, completed_at TEXT, notes TEXT, FOREIGN KEY(category_id) REFERENCES flirtdex_categories(id), FOREIGN KEY(person_id) REFERENCES persons(id) ON DELETE SET NULL)",
        "CREATE TABLE achievements (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL, threshold INTEGER NOT NULL, metric TEXT NOT NULL)",
    };
    // A failing statement throws out of the loop, so neither the later statements nor the helpers
    // below run.
    for (const char* statement : statements)
        sql::exec(db, statement);
    // These helpers also serve upgradeSchema, so editing one changes new files and upgrades
    // together. createNegativeEvents needs persons to exist, because it alters that table.
    createCustomFields(db);
    createSavedFilters(db);
    createEntityTags(db);
    createInterviews(db);
    createRewards(db);
    createRankingHistory(db);
    createPersonalInsiders(db);
    createNegativeEvents(db);
}

// Each condition names the version that introduced the step, and the conditions are independent,
// so a file catches up on whatever it lacks in ascending order. From version 11 only
// createPersonalInsiders and createNegativeEvents run; from 13 nothing does.
void AppDatabase::upgradeSchema(sqlite3* db, int oldVersion)
{
    const int v = oldVersion;
    if (v < 2)
        createCustomFields(db);
    if (v < 3)
        createSavedFilters(db);
    if (v < 4)
        createEntityTags(db);
    // Executed without the duplicate-column tolerance, so the step relies on oldVersion being
    // right: a file that has the column already makes it throw.
    if (v < 5)
        sql::exec(db, "ALTER TABLE persons ADD COLUMN profile_image TEXT");
    if (v < 6)
        sql::exec(db, "ALTER TABLE events ADD COLUMN rating INTEGER");
    // Gives persons without a name their alias as name. Aliases of the form seedDemo writes,
    // "_anonymous_" plus the identifier, are placeholders and must not turn into visible names.
    if (v < 7)
        sql::exec(db, "UPDATE persons SET name=alias WHERE (name IS NULL OR trim(name)='') AND trim(alias)<>'' AND alias NOT LIKE '_anonymous_%'");
    if (v < 8)
        createInterviews(db);
    if (v < 9)
        createRewards(db);
    // Files from version 8 or 9 have interview_answers already and may lack the rating. A file
    // from version 7 has just received the table, rating included, from createInterviews above, so
    // here the ALTER hits a duplicate column and has to be tolerated.
    if (v < 10)
        addColumnTolerant(db, "ALTER TABLE interview_answers ADD COLUMN rating INTEGER CHECK(rating BETWEEN 1 AND 5)");
    if (v < 11)
        createRankingHistory(db);
    if (v < 12)
        createPersonalInsiders(db);
    if (v < 13)
        createNegativeEvents(db);
}

int AppDatabase::databaseSchemaVersion()
{
    // SQLite keeps user_version in the file header and reports 0 for a file in which it was never
    // set.
    return int(sql::scalarInt(db(), "PRAGMA user_version"));
}

} // namespace flirtdex
