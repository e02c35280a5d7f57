// Settings semantics and the generic row operations.
#include "support/world.h"

#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

// A missing row comes back as nullopt, not as an empty string, and flag reads a missing row as
// false. The tests for flags therefore need no default row in the settings table.
TEST(Settings, AbsentKeyReadsAsNothingAndFlagsCountOnlyExactTrue)
{
    World world;
    AppDatabase& db = world.db();
    EXPECT_EQ(db.setting(keys::skippedUpdateId), std::nullopt);
    EXPECT_FALSE(db.flag(keys::updatePopupsDisabled));
    // Each spelling is stored and read back through the same key. The match is exact: upper case,
    // a leading space, "1" and "yes" all count as off, and only the lower-case text switches the
    // flag on.
    for (const QString& value : {u"TRUE"_s, u"True"_s, u" true"_s, u"1"_s, u"yes"_s}) {
        db.setSetting(keys::automaticBackups, value);
        EXPECT_FALSE(db.flag(keys::automaticBackups)) << value.toStdString();
    }
    db.setSetting(keys::automaticBackups, u"true"_s);
    EXPECT_TRUE(db.flag(keys::automaticBackups));
}

TEST(Settings, LastWriteWinsAndEveryWriteRaisesTheCounter)
{
    World world;
    AppDatabase& db = world.db();
    int signals_ = 0;
    QObject::connect(&db, &AppDatabase::changesChanged, [&] { ++signals_; });
    const int before = db.changes();
    db.setSetting(keys::appLanguage, u"it"_s);
    db.setSetting(keys::appLanguage, u"de"_s);
    EXPECT_EQ(db.setting(keys::appLanguage), u"de"_s);
    // The second write has to replace the first row, not add another. The query spells the key
    // out, so it also ties keys::appLanguage to the text stored in existing databases.
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM settings WHERE key='app_language'"), 1);
    EXPECT_EQ(db.changes(), before + 2);

    db.deleteSetting(keys::appLanguage);
    db.deleteSetting(keys::appLanguage);  // absent: nothing to delete, still counted
    EXPECT_EQ(db.setting(keys::appLanguage), std::nullopt);
    EXPECT_EQ(db.changes(), before + 4);
    // Two writes and two deletions give four signals: one for each call, not merged, and sent even
    // where the row was already gone.
    EXPECT_EQ(signals_, 4);
}

TEST(GenericRows, TableReturnsEveryRowWithNullKeptApartFromEmptyText)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name,color,description) VALUES('t1','eins',NULL,'')");
    const Rows tags = db.table(u"tags"_s);
    ASSERT_EQ(tags.size(), 1);
    EXPECT_TRUE(tags.first().contains(u"color"_s));
    // Both columns would read as empty through toString. Only isValid tells them apart: NULL is
    // present in the row as an invalid QVariant, empty text as a valid one.
    EXPECT_FALSE(tags.first().value(u"color"_s).isValid());
    EXPECT_TRUE(tags.first().value(u"description"_s).isValid());
    EXPECT_EQ(tags.first().value(u"description"_s).toString(), QString());
    // A new world already holds seven rating categories, so this number changes together with the
    // rows a new database starts with.
    EXPECT_EQ(db.table(u"rating_categories"_s).size(), 7);
}

TEST(GenericRows, UpdateChangesTheNamedColumnsAndRaisesTheCounter)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name) VALUES('t1','eins'),('t2','zwei')");
    const int before = db.changes();
    // Two columns in one call count as one change, and an invalid QVariant stands for NULL. The
    // untouched t2 below shows that the update is limited to the given id.
    db.update(u"tags"_s, u"t1"_s, {{u"name"_s, u"neu"_s}, {u"color"_s, QVariant()}});
    EXPECT_EQ(db.changes(), before + 1);
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM tags WHERE id='t1' AND name='neu' AND color IS NULL"), 1);
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM tags WHERE id='t2' AND name='zwei'"), 1);
}

// SQLite can bind values but not table or column names, so such names become part of the
// statement's text and have to be checked against the schema first. The cases cover a name with a
// second statement attached, SQLite's own schema table, a column name carrying an extra
// assignment, an unknown table and a table without an id.
TEST(GenericRows, NamesOutsideTheSchemaNeverReachAStatement)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name) VALUES('t1','eins')");
    const int before = db.changes();
    EXPECT_THROW((void)db.table(u"tags; DROP TABLE persons"_s), StoreError);
    EXPECT_THROW((void)db.table(u"sqlite_master"_s), StoreError);
    EXPECT_THROW(db.update(u"tags"_s, u"t1"_s, {{u"name=name, id"_s, u"x"_s}}), StoreError);
    EXPECT_THROW(db.update(u"no_table"_s, u"t1"_s, {{u"name"_s, u"x"_s}}), StoreError);
    EXPECT_THROW(db.update(u"settings"_s, u"t1"_s, {{u"value"_s, u"x"_s}}), StoreError);  // has no id column
    // A refused call is no change, so the counter stays. The last query would itself fail if the
    // persons table had been dropped.
    EXPECT_EQ(db.changes(), before);
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM tags WHERE name='eins'"), 1);
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM persons"), 0);
}

TEST(GenericRows, DatabaseErrorsCarryTheDatabaseText)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name) VALUES('t1','eins'),('t2','zwei')");
    // The message is examined, so a plain EXPECT_THROW would not do. Renaming t2 to the name of t1
    // breaks the unique constraint, and SQLite's own wording has to survive inside the StoreError.
    try {
        db.update(u"tags"_s, u"t2"_s, {{u"name"_s, u"eins"_s}});
        FAIL() << "unique name accepted";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.message().contains(u"UNIQUE"_s)) << error.message().toStdString();
    }
}
