// Default data, the questionnaire and the demo world.
#include "support/world.h"

#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

namespace {

// Checks the data an opening puts into the store: the default catalogues of the normal world and
// the invented persons of the demo world, both on first creation and after a reopen. The tests
// change rows through raw SQL, reopen the world and compare what was restored, set back or left
// alone. This helper supplies the ordered comparisons by collecting the first column of each
// result row as text, in the order the query returns them. After a reopen the demo tests switch
// demo mode on again before they query.
QStringList names(AppDatabase& db, const char* query)
{
    QStringList result;
    sql::Statement statement(db.db(), query);
    while (statement.step())
        result << statement.text(0);
    return result;
}

} // namespace

TEST(DefaultData, NewDatabaseHoldsTheCatalogues)
{
    World world;
    AppDatabase& db = world.db();
    EXPECT_EQ(names(db, "SELECT name FROM rating_categories ORDER BY position"),
              (QStringList{u"Attraktivität"_s, u"Sympathie"_s, u"Humor"_s, u"Kommunikation"_s, u"Chemie"_s,
                           u"Zuverlässigkeit"_s, u"Gesamteindruck"_s}));
    EXPECT_EQ(count(db, "SELECT count(*) FROM rating_categories WHERE weight=1 AND min_value=0 AND max_value=10 AND active=1"), 7);
    EXPECT_EQ(names(db, "SELECT name FROM statuses ORDER BY position"),
              (QStringList{u"Kennenlernen"_s, u"Kontakt"_s, u"Dating"_s, u"Ehemalig"_s, u"Abgeschlossen"_s}));
    EXPECT_EQ(names(db, "SELECT name FROM event_types ORDER BY position"),
              (QStringList{u"Kennenlernen"_s, u"Date"_s, u"Treffen"_s, u"Nachricht"_s, u"Besonderes Ereignis"_s}));
    EXPECT_EQ(names(db, "SELECT name FROM flirtdex_categories"), QStringList{u"Dating-Ziele"_s});
    // The three seeded rows and the marker of the reward start bonus.
    EXPECT_EQ(count(db, "SELECT count(*) FROM settings"), 4);
    EXPECT_EQ(db.setting(keys::rewardsLegacyBackfill), u"true"_s);
    EXPECT_EQ(db.setting(keys::onboardingComplete), u"false"_s);
    EXPECT_EQ(db.setting(config::themeMode.key), u"dark"_s);
    // The expected time is exact to the millisecond, which works only because the test world runs
    // on a fixed clock.
    EXPECT_EQ(db.setting(keys::createdAt), u"2024-05-01T18:30:05.250"_s);
    EXPECT_EQ(count(db, "SELECT count(*) FROM persons"), 0);

    EXPECT_EQ(count(db, "SELECT count(*) FROM interview_questions WHERE active=1"), 50);
    // Identifiers count from 1 and positions from 0, so interview_01 sits at position 0 and
    // interview_50, checked below, at 49.
    const Row first = sql::Statement(db.db(), "SELECT * FROM interview_questions WHERE id='interview_01'").rows().first();
    EXPECT_EQ(first.value(u"position"_s).toInt(), 0);
    EXPECT_EQ(first.value(u"category"_s).toString(), u"Vibe & Einvernehmen"_s);
    EXPECT_EQ(first.value(u"question"_s).toString(), u"War von Anfang an klar, dass ihr beide Bock auf den Abend hattet?"_s);
    const Row last = sql::Statement(db.db(), "SELECT * FROM interview_questions WHERE id='interview_50'").rows().first();
    EXPECT_EQ(last.value(u"position"_s).toInt(), 49);
    EXPECT_EQ(last.value(u"category"_s).toString(), u"Rückblick"_s);
}

TEST(DefaultData, ReopeningRestoresOnlyMissingQuestions)
{
    World world;
    sqlite3* handle = world.db().db();
    // Three kinds of change are set up: a question that is missing, one that was edited and
    // switched off, and a renamed status. Only the first may be repaired.
    sql::exec(handle, "DELETE FROM interview_questions WHERE id='interview_07'");
    sql::exec(handle, "UPDATE interview_questions SET question='Eigene Frage', active=0 WHERE id='interview_08'");
    sql::exec(handle, "UPDATE statuses SET name='Umbenannt' WHERE position=0");
    world.reopen();
    AppDatabase& db = world.db();
    // The deletion left 49 rows, so 50 means that exactly one came back. The count includes
    // inactive questions, as interview_08 is still switched off.
    EXPECT_EQ(count(db, "SELECT count(*) FROM interview_questions"), 50);
    EXPECT_EQ(count(db, "SELECT count(*) FROM interview_questions WHERE id='interview_08' AND question='Eigene Frage' AND active=0"), 1);
    // In the normal world a renamed default status is the user's own and survives the next
    // opening.
    EXPECT_EQ(count(db, "SELECT count(*) FROM statuses WHERE name='Umbenannt'"), 1);
    EXPECT_EQ(count(db, "SELECT count(*) FROM rating_categories"), 7);
}

TEST(DefaultData, CataloguesComeBackWhenEveryRatingCategoryIsGoneAndSettingsKeepTheirValues)
{
    World world;
    sqlite3* handle = world.db().db();
    // An empty rating_categories table is what makes the next opening seed the catalogues again;
    // the statuses are deliberately left in place.
    sql::exec(handle, "DELETE FROM rating_categories");
    sql::exec(handle, "UPDATE settings SET value='light' WHERE key='theme_mode'");
    world.reopen();
    AppDatabase& db = world.db();
    EXPECT_EQ(count(db, "SELECT count(*) FROM rating_categories"), 7);
    // The catalogues return together without a look at what the others still hold: the 5 statuses
    // already there plus 5 new ones make 10.
    EXPECT_EQ(count(db, "SELECT count(*) FROM statuses"), 10);
    // The seeded setting is written only where the key is absent, so the changed theme survives
    // even though the catalogues were seeded anew.
    EXPECT_EQ(db.setting(config::themeMode.key), u"light"_s);
}

TEST(DemoWorld, FirstOpeningBuildsTheFictionalWorld)
{
    World world;
    AppDatabase& db = world.db();
    db.useDemoMode(true);
    EXPECT_TRUE(db.demoMode());
    EXPECT_TRUE(db.databasePath().endsWith(u"flirtdex_demo.sqlite"_s));
    EXPECT_EQ(count(db, "SELECT count(*) FROM persons"), 3);
    // Each of the 3 persons is rated in each of the 7 categories, which gives 21.
    EXPECT_EQ(count(db, "SELECT count(*) FROM ratings"), 21);
    EXPECT_EQ(count(db, "SELECT count(*) FROM events"), 3);
    EXPECT_EQ(count(db, "SELECT count(*) FROM flirtdex_entries WHERE status='aktiv' AND progress=45 AND priority=2 "
                        "AND category_id IS NULL AND person_id IS NULL"), 1);
    EXPECT_EQ(count(db, "SELECT count(*) FROM tags"), 6);
    // The position is part of the condition, so this also states that all five fields share
    // position 0.
    EXPECT_EQ(count(db, "SELECT count(*) FROM custom_fields WHERE scope='person' AND position=0"), 5);
    EXPECT_EQ(names(db, "SELECT name FROM statuses ORDER BY position"),
              (QStringList{u"Privater Kontakt"_s, u"Unverbindlich"_s, u"Wiedersehen geplant"_s, u"Pausiert"_s,
                           u"Abgeschlossen"_s}));
    EXPECT_EQ(names(db, "SELECT name FROM rating_categories ORDER BY position"),
              (QStringList{u"Chemie"_s, u"Kommunikation"_s, u"Respekt & Consent"_s, u"Diskretion"_s,
                           u"Kompatibilität"_s, u"Verlässlichkeit"_s, u"Gesamteindruck"_s}));
    EXPECT_EQ(names(db, "SELECT name FROM flirtdex_categories"), QStringList{u"Private Wünsche & Erfahrungen"_s});
    EXPECT_EQ(names(db, "SELECT name FROM persons WHERE favorite=1"), QStringList{u"Luca Bellini"_s});
    // The inner join drops a person without a matching status, so three equal names prove that
    // each person has one.
    EXPECT_EQ(names(db, "SELECT s.name FROM persons p JOIN statuses s ON s.id=p.status_id"),
              QStringList(3, u"Privater Kontakt"_s));
    // In SQL the || operator binds tighter than =, so the alias is compared with the prefix joined
    // to the person's own id.
    EXPECT_EQ(count(db, "SELECT count(*) FROM persons WHERE alias = '_anonymous_' || id AND created_at='2024-05-01T18:30:05.250'"), 3);
    // Scores with all weights at 1: 61/7, 55/7, 59/7.
    sql::Statement scores(db.db(), "SELECT p.name, sum(r.value) FROM persons p JOIN ratings r ON r.person_id=p.id "
                                   "GROUP BY p.id ORDER BY p.name");
    const Rows rows = scores.rows();
    ASSERT_EQ(rows.size(), 3);
    // The column has no alias, so its key in the row is the expression text. Rows are sorted by
    // person name, hence the order 61, 59, 55 here. Sums of small whole numbers are exact in a
    // double, so plain equality is enough.
    EXPECT_EQ(rows.at(0).value(u"sum(r.value)"_s).toDouble(), 61.0);
    EXPECT_EQ(rows.at(1).value(u"sum(r.value)"_s).toDouble(), 59.0);
    EXPECT_EQ(rows.at(2).value(u"sum(r.value)"_s).toDouble(), 55.0);
    // Ratings follow the categories in position order.
    EXPECT_EQ(count(db, "SELECT r.value FROM ratings r JOIN persons p ON p.id=r.person_id JOIN rating_categories c "
                        "ON c.id=r.category_id WHERE p.name='Luca Bellini' AND c.position=2"), 10);
}

TEST(DemoWorld, ReopeningSetsNamesBackButAddsNoPersonsOverTheTrash)
{
    World world;
    world.db().useDemoMode(true);
    sqlite3* handle = world.db().db();
    // All three persons go to the trash but their rows stay, which is the state the next opening
    // must not mistake for an empty demo world.
    sql::exec(handle, "UPDATE persons SET deleted_at='2024-05-02T10:00:00.000'");
    sql::exec(handle, "UPDATE statuses SET name='Eigener Name' WHERE position=1");
    sql::exec(handle, "DELETE FROM custom_fields");
    sql::exec(handle, "DELETE FROM tags WHERE name='diskret'");
    world.reopen();
    AppDatabase& db = world.db();
    db.useDemoMode(true);
    // Three stored rows, none of them active: trashed persons count as present, so no new ones are
    // added beside them.
    EXPECT_EQ(count(db, "SELECT count(*) FROM persons"), 3);
    EXPECT_EQ(count(db, "SELECT count(*) FROM persons WHERE deleted_at IS NULL"), 0);
    // Unlike the normal world, the demo world gives a renamed status its own name back on opening.
    EXPECT_EQ(names(db, "SELECT name FROM statuses WHERE position=1"), QStringList{u"Unverbindlich"_s});
    // Fields and tags are filled up again although the persons are not: all 5 fields return, and
    // the one deleted tag makes 6 again.
    EXPECT_EQ(count(db, "SELECT count(*) FROM custom_fields"), 5);
    EXPECT_EQ(count(db, "SELECT count(*) FROM tags"), 6);
    EXPECT_EQ(count(db, "SELECT count(*) FROM events"), 3);
}

TEST(DemoWorld, PersonsTakeTheFirstStatusInTableOrderWhateverItsIdentifier)
{
    World world;
    world.db().useDemoMode(true);
    // The first status gets the largest identifier, so an index on the
    // identifiers would answer with another row.
    sql::exec(world.db().db(), "DELETE FROM ratings; DELETE FROM events; DELETE FROM persons; "
                               "UPDATE statuses SET id=printf('%d-status', 9 - position)");
    // No persons are left at this point, so the next demo opening has to create them anew and
    // choose a status for them.
    world.reopen();
    AppDatabase& db = world.db();
    db.useDemoMode(true);
    // Position 0 now has the id 9-status and position 4 has 5-status. Choosing the smallest
    // identifier would therefore give Abgeschlossen instead of the first status.
    EXPECT_EQ(names(db, "SELECT s.name FROM persons p JOIN statuses s ON s.id=p.status_id"),
              QStringList(3, u"Privater Kontakt"_s));
}

TEST(DemoWorld, SwitchingLeavesTheNormalWorldAsItWas)
{
    World world;
    AppDatabase& db = world.db();
    db.setSetting(config::automaticBackups.key, keys::flagTrue);
    // Read after the setting was written, so that only the switches count towards the differences
    // below.
    const int before = db.changes();
    // Every committed page into the file itself, out of the write-ahead log.
    sql::exec(db.db(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray normalFile = readFile(world.dataFolder() + u"/flirtdex.sqlite"_s);

    db.useDemoMode(true);
    db.useDemoMode(true);  // the same value twice does nothing
    // Two calls, one step: only a real change of world raises the counter.
    EXPECT_EQ(db.changes(), before + 1);
    EXPECT_FALSE(db.valueOf(config::automaticBackups));  // the demo world has its own settings
    db.useDemoMode(false);
    EXPECT_EQ(db.changes(), before + 2);
    EXPECT_FALSE(db.demoMode());
    // The flag set before the switch is read again from the normal world, although it read as
    // false in the demo world.
    EXPECT_TRUE(db.valueOf(config::automaticBackups));
    EXPECT_EQ(count(db, "SELECT count(*) FROM persons"), 0);
    // Comparing bytes instead of rows also catches writes to the normal file that change no
    // visible data.
    EXPECT_EQ(readFile(world.dataFolder() + u"/flirtdex.sqlite"_s), normalFile);
}
