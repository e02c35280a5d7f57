// Settings semantics and the generic row operations.
#include "support/world.h"

#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

// Covers how settings are stored, read and refused, and how the generic table and update calls
// treat values and names. Plain settings are texts under a key; a described setting from config
// adds the allowed values and a fallback, which valueOf applies on reading and store enforces on
// writing. The parameterised cases run through two helpers that turn a short name into a setting
// and its key. Several tests compare the change counter before and after, since successful writes
// must raise it and refused ones must not.
TEST(Settings, AbsentKeyReadsAsNothingAndFlagsCountOnlyExactTrue)
{
    World world;
    AppDatabase& db = world.db();
    // An absent key gives no value at all, which callers can tell apart from a stored empty text.
    EXPECT_EQ(db.setting(keys::skippedUpdateId), std::nullopt);
    EXPECT_FALSE(db.valueOf(config::updatePopupsDisabled));
    // Near misses in case, spacing or wording must all read as off, since this flag falls back to
    // false.
    for (const QString& value : {u"TRUE"_s, u"True"_s, u" true"_s, u"1"_s, u"yes"_s}) {
        db.setSetting(config::automaticBackups.key, value);
        EXPECT_FALSE(db.valueOf(config::automaticBackups)) << value.toStdString();
    }
    db.setSetting(config::automaticBackups.key, u"true"_s);
    EXPECT_TRUE(db.valueOf(config::automaticBackups));
}

// What a described setting reads for a stored text: the text when the
// description allows it, else its fallback (also for nothing stored).
struct DescribedCase {
    // Short name that readDescribed and keyOf translate into a setting; it also shows which case
    // failed.
    const char* what;
    // nullopt means that no row exists for the key, which differs from a stored empty text.
    std::optional<QString> stored;
    // The expected value as text, so that flags, numbers and words fit into one table of cases.
    QString read;
};

class DescribedSetting : public ::testing::TestWithParam<DescribedCase> {};

// Reads through valueOf and turns the typed result back into text. A name that matches no branch,
// such as theme, ends at the theme setting, so a misspelled name would silently test that one.
QString readDescribed(AppDatabase& db, const QString& what)
{
    if (what == u"screenLock")
        return FlagSetting::text(db.valueOf(config::lockOnScreenLock));
    if (what == u"idleMinutes")
        return QString::number(db.valueOf(config::lockIdleMinutes));
    if (what == u"unseenDays")
        return QString::number(db.valueOf(config::reminderUnseenDays));
    return db.valueOf(config::themeMode);
}

// Must branch on the same names as readDescribed, or a case would write one setting and read
// another. It returns a reference to the key held by the description itself, so no temporary may
// be returned here.
const QString& keyOf(const QString& what)
{
    if (what == u"screenLock")
        return config::lockOnScreenLock.key;
    if (what == u"idleMinutes")
        return config::lockIdleMinutes.key;
    if (what == u"unseenDays")
        return config::reminderUnseenDays.key;
    return config::themeMode.key;
}

TEST_P(DescribedSetting, ReadsTheStoredValueOrItsFallback)
{
    World world;
    const DescribedCase& c = GetParam();
    const QString what = QString::fromLatin1(c.what);
    // A new database already stores some settings, among them the theme as dark. Without this
    // deletion the cases for an absent key would read a seeded row.
    world.db().deleteSetting(keyOf(what));
    if (c.stored)
        world.db().setSetting(keyOf(what), *c.stored);
    EXPECT_EQ(readDescribed(world.db(), what), c.read);
}

// An invalid text gives the fallback, not false or zero: FALSE reads as true for screenLock
// because that flag is on by default. Numbers may carry spaces around them, so " 60 " reads as 60,
// while 3651 lies outside the range and gives 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescribedSetting,
    ::testing::Values(DescribedCase{"screenLock", std::nullopt, u"true"_s},  // on while absent
                      DescribedCase{"screenLock", u"false"_s, u"false"_s},
                      DescribedCase{"screenLock", u"FALSE"_s, u"true"_s},
                      DescribedCase{"idleMinutes", std::nullopt, u"15"_s},
                      DescribedCase{"idleMinutes", u"5"_s, u"5"_s},
                      DescribedCase{"idleMinutes", u"7"_s, u"15"_s},  // not one of the choices
                      DescribedCase{"unseenDays", u" 60 "_s, u"60"_s},
                      DescribedCase{"unseenDays", u"45"_s, u"45"_s},  // any whole number in range
                      DescribedCase{"unseenDays", u"-3"_s, u"30"_s},
                      DescribedCase{"unseenDays", u"viele"_s, u"30"_s},
                      DescribedCase{"unseenDays", u"3651"_s, u"30"_s},
                      DescribedCase{"theme", u"light"_s, u"light"_s},
                      DescribedCase{"theme", u"purple"_s, u"dark"_s},
                      DescribedCase{"theme", std::nullopt, u"dark"_s}));

// A described write stores the value's text and moves the described topic; a
// value the description does not allow is refused and nothing is stored.
TEST(Settings, DescribedWritesStoreTheirTextAndRefuseOtherValues)
{
    World world;
    AppDatabase& db = world.db();
    // Taken before the writes, because opening and seeding are not what is being counted.
    const int before = db.changes();
    db.store(config::lockOnMinimize, true);
    db.store(config::lockIdleMinutes, 30);
    db.store(config::appLanguage, u"it"_s);
    EXPECT_EQ(db.setting(config::lockOnMinimize.key), u"true"_s);
    EXPECT_EQ(db.setting(config::lockIdleMinutes.key), u"30"_s);
    EXPECT_EQ(db.setting(config::appLanguage.key), u"it"_s);
    // Three accepted writes, three steps of the counter.
    EXPECT_EQ(db.changes(), before + 3);

    // Reading a stored 7 falls back quietly, but writing 7 is an error: the caller learns of it
    // and the earlier 30 stays.
    EXPECT_THROW(db.store(config::lockIdleMinutes, 7), StoreError);
    EXPECT_THROW(db.store(config::reminderUnseenDays, -1), StoreError);
    EXPECT_THROW(db.store(config::appLanguage, u"fr"_s), StoreError);
    EXPECT_EQ(db.setting(config::lockIdleMinutes.key), u"30"_s);
    EXPECT_EQ(db.setting(config::appLanguage.key), u"it"_s);
    // Still three steps: a refused write must not tell listeners that something changed.
    EXPECT_EQ(db.changes(), before + 3);
}

TEST(Settings, LastWriteWinsAndEveryWriteRaisesTheCounter)
{
    World world;
    AppDatabase& db = world.db();
    // The trailing underscore is needed because signals is a macro in Qt's headers.
    int signals_ = 0;
    QObject::connect(&db, &AppDatabase::changesChanged, [&] { ++signals_; });
    const int before = db.changes();
    db.setSetting(config::appLanguage.key, u"it"_s);
    db.setSetting(config::appLanguage.key, u"de"_s);
    EXPECT_EQ(db.setting(config::appLanguage.key), u"de"_s);
    // The second write replaced the first row instead of adding another under the same key.
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM settings WHERE key='app_language'"), 1);
    EXPECT_EQ(db.changes(), before + 2);

    db.deleteSetting(config::appLanguage.key);
    db.deleteSetting(config::appLanguage.key);  // absent: nothing to delete, still counted
    EXPECT_EQ(db.setting(config::appLanguage.key), std::nullopt);
    // Two writes and two deletions make four steps, and the signal count below shows one
    // notification for each.
    EXPECT_EQ(db.changes(), before + 4);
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
    // NULL comes back as an invalid QVariant under a key that is still present, so a caller can
    // tell an empty column from one that does not exist.
    EXPECT_FALSE(tags.first().value(u"color"_s).isValid());
    // The empty text stays a valid value; both would look the same if only toString() were
    // compared.
    EXPECT_TRUE(tags.first().value(u"description"_s).isValid());
    EXPECT_EQ(tags.first().value(u"description"_s).toString(), QString());
    EXPECT_EQ(db.table(u"rating_categories"_s).size(), 7);
}

TEST(GenericRows, UpdateChangesTheNamedColumnsAndRaisesTheCounter)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name) VALUES('t1','eins'),('t2','zwei')");
    const int before = db.changes();
    // An invalid QVariant stands for NULL, the same convention that table() uses when reading.
    db.update(u"tags"_s, u"t1"_s, {{u"name"_s, u"neu"_s}, {u"color"_s, QVariant()}});
    EXPECT_EQ(db.changes(), before + 1);
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM tags WHERE id='t1' AND name='neu' AND color IS NULL"), 1);
    // The second tag shows that the update is limited to the row with the given id.
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM tags WHERE id='t2' AND name='zwei'"), 1);
}

TEST(GenericRows, NamesOutsideTheSchemaNeverReachAStatement)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name) VALUES('t1','eins')");
    const int before = db.changes();
    // SQL cannot bind table or column names as parameters, so they become part of the statement
    // text and must be checked against the known schema first.
    EXPECT_THROW((void)db.table(u"tags; DROP TABLE persons"_s), StoreError);
    // The table exists in SQLite but not in the store's schema, so mere existence is not enough.
    EXPECT_THROW((void)db.table(u"sqlite_master"_s), StoreError);
    // Pasted into an UPDATE, this name would read SET name=name, id=? and overwrite the
    // identifier.
    EXPECT_THROW(db.update(u"tags"_s, u"t1"_s, {{u"name=name, id"_s, u"x"_s}}), StoreError);
    EXPECT_THROW(db.update(u"no_table"_s, u"t1"_s, {{u"name"_s, u"x"_s}}), StoreError);
    EXPECT_THROW(db.update(u"settings"_s, u"t1"_s, {{u"value"_s, u"x"_s}}), StoreError);  // has no id column
    EXPECT_EQ(db.changes(), before);
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM tags WHERE name='eins'"), 1);
    // This query would fail if the DROP TABLE text had been run, so it also proves that the table
    // still exists.
    EXPECT_EQ(sql::scalarInt(db.db(), "SELECT count(*) FROM persons"), 0);
}

TEST(GenericRows, DatabaseErrorsCarryTheDatabaseText)
{
    World world;
    AppDatabase& db = world.db();
    sql::exec(db.db(), "INSERT INTO tags(id,name) VALUES('t1','eins'),('t2','zwei')");
    try {
        // Tag names are unique, so giving t2 the name of t1 makes SQLite itself reject the update
        // after the name checks have passed.
        db.update(u"tags"_s, u"t2"_s, {{u"name"_s, u"eins"_s}});
        FAIL() << "unique name accepted";
    } catch (const StoreError& error) {
        // Only the word UNIQUE is looked for, as the rest of the wording belongs to SQLite.
        EXPECT_TRUE(error.message().contains(u"UNIQUE"_s)) << error.message().toStdString();
    }
}
