// Upgrading files that earlier versions wrote, and the rollback of a failed step.
#include "historical_schema.h"
#include "support/world.h"

#include "data/store/schema_catalog.h"
#include "data/store/sqlite_wrap.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

namespace {

// Writes an old file into the world's data folder and returns its path.
QString writeOldFile(World& world, int version)
{
    const QString path = world.dataFolder() + u"/flirtdex.sqlite"_s;
    QDir().mkpath(world.dataFolder());
    writeHistoricalDatabase(path, version);
    return path;
}

class Upgrade : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(Upgrade, EndsWithTheCurrentSchemaAtVersion13)
{
    World world;
    (void)writeOldFile(world, GetParam());

    sqlite3* handle = world.db().db();
    // A file of a newer program keeps its version: that program still knows
    // what this one does not.
    EXPECT_EQ(world.db().databaseSchemaVersion(), std::max(GetParam(), 13));
    for (const schema::Table& table : schema::tables()) {
        ASSERT_TRUE(hasTable(handle, table.name)) << table.name.toStdString();
        for (const QString& column : table.columns)
            EXPECT_TRUE(hasColumn(handle, table.name, column)) << QString(table.name + u'.' + column).toStdString();
    }
    EXPECT_EQ(sql::scalarInt(handle, "SELECT count(*) FROM interview_questions"), 50);
}

// 14 lies above the current version, and that file too has to end at 13 with the full schema.
INSTANTIATE_TEST_SUITE_P(FromEveryKindOfOldFile, Upgrade, ::testing::Values(1, 5, 6, 9, 12, 14));

TEST(UpgradeSteps, NameFromAliasOnlyForFilesBeforeVersion7)
{
    // The two sides of the boundary: a file at 6 still goes through the alias step, a file at 7
    // does not.
    for (const int version : {6, 7}) {
        World world;
        const QString path = writeOldFile(world, version);
        sqlite3* raw = openRaw(path);
        // In the file at version 6, a and c have a blank name and take their alias. b and e keep
        // NULL, because one alias is an _anonymous_ placeholder and the other is blank. d keeps
        // the name it has.
        sql::exec(raw, "INSERT INTO persons(id,alias,name,created_at,updated_at) VALUES"
                       "('a','Anna','',  't','t'),('b','_anonymous_b',NULL,'t','t'),"
                       "('c','Cleo','  ','t','t'),('d','Dora','Doris','t','t'),('e','  ',NULL,'t','t')");
        sqlite3_close(raw);

        sqlite3* handle = world.db().db();
        const auto name = [&](const char* id) {
            return sql::Statement(handle, "SELECT name FROM persons WHERE id=?").bind(1, QString::fromLatin1(id)).rows()
                .first().value(u"name"_s);
        };
        if (version == 6) {
            EXPECT_EQ(name("a").toString(), u"Anna"_s);
            EXPECT_EQ(name("c").toString(), u"Cleo"_s);
        } else {
            EXPECT_EQ(name("a").toString(), QString());
            EXPECT_EQ(name("c").toString(), u"  "_s);
        }
        EXPECT_TRUE(name("b").isNull());
        EXPECT_EQ(name("d").toString(), u"Doris"_s);
        EXPECT_TRUE(name("e").isNull());
    }
}

TEST(UpgradeSteps, NegativeEventsStepToleratesAnExistingColumn)
{
    World world;
    const QString path = writeOldFile(world, 12);
    sqlite3* raw = openRaw(path);
    // Puts in place the column that the step to 13 adds. The step has to get past the duplicate
    // and still create negative_events.
    sql::exec(raw, "ALTER TABLE persons ADD COLUMN contact_ended INTEGER NOT NULL DEFAULT 0");
    sqlite3_close(raw);

    sqlite3* handle = world.db().db();
    EXPECT_EQ(world.db().databaseSchemaVersion(), 13);
    EXPECT_TRUE(hasTable(handle, u"negative_events"_s));
}

TEST(UpgradeSteps, AFailingStepRollsBackEverythingAndKeepsTheOldVersion)
{
    World world;
    // Version 4 with the picture column already present: the step for version 5
    // fails with a duplicate column, which only two other steps tolerate.
    const QString path = writeOldFile(world, 5);
    sqlite3* raw = openRaw(path);
    // The upgrade creates these tables again before it fails on the picture column, so their
    // absence at the end shows the rollback.
    sql::exec(raw, "DROP TABLE custom_field_values");
    sql::exec(raw, "DROP TABLE custom_fields");
    sql::exec(raw, "INSERT INTO persons(id,alias,name,created_at,updated_at) VALUES('p','Ava','Ava','t','t')");
    sql::exec(raw, "PRAGMA user_version = 4");
    sqlite3_close(raw);
    // Read after the raw connection is closed, when its changes are in the file.
    const QByteArray before = readFile(path);

    // The second round shows that the first left nothing behind: the retry meets the same error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)world.db().db();
            FAIL() << "upgrade succeeded";
        } catch (const StoreError& error) {
            // detail() carries SQLite's own wording, which names the cause.
            EXPECT_TRUE(error.detail().contains(u"duplicate column"_s)) << error.detail().toStdString();
        }
        EXPECT_FALSE(world.db().isOpen());
    }
    EXPECT_EQ(userVersion(path), 4);
    raw = openRaw(path);
    // The steps before the failing one ran inside the same transaction and are gone.
    EXPECT_FALSE(hasTable(raw, u"custom_fields"_s));
    EXPECT_EQ(sql::scalarInt(raw, "SELECT count(*) FROM persons"), 1);
    sqlite3_close(raw);
    // This is stricter than the version and row checks, since even a changed journal mode would
    // alter bytes in the file header.
    EXPECT_EQ(readFile(path), before);
}

// A newer program's file with a column this one does not know: the version
// stays, the store says so, and a backup of it restores here, with the columns
// this program knows.
TEST(NewerSchema, KeepsItsVersionAndGivesABackupThatRestores)
{
    World world;
    const QString path = writeOldFile(world, 99);
    sqlite3* raw = openRaw(path);
    sql::exec(raw, "ALTER TABLE persons ADD COLUMN nickname TEXT");
    sql::exec(raw, "INSERT INTO persons(id,alias,name,nickname,created_at,updated_at) "
                   "VALUES('p','Ava','Ava','Avi','t','t')");
    sqlite3_close(raw);

    EXPECT_TRUE(world.db().newerSchemaNotice().contains(u"neueren Version"_s));
    EXPECT_EQ(userVersion(path), 99);
    const QString backupFile = world.db().exportBackup();
    EXPECT_NO_THROW((void)world.db().inspectBackup(backupFile));

    World other;
    EXPECT_TRUE(other.db().newerSchemaNotice().isEmpty());
    other.db().restoreBackup(backupFile);
    EXPECT_EQ(count(other.db(), "SELECT count(*) FROM persons WHERE name='Ava'"), 1);
    // The newer file itself still holds what only the newer program knows.
    world.reopen();
    EXPECT_EQ(count(world.db(), "SELECT count(*) FROM persons WHERE nickname='Avi'"), 1);
    EXPECT_EQ(userVersion(path), 99);
}
