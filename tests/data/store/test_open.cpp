// Opening the store: first start, shared opening, failures that must leave
// files untouched, and retrying after a failure.
#include "historical_schema.h"
#include "support/world.h"

#include "data/store/schema_catalog.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <thread>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

// These tests pin down how the store opens: what a first start creates, how concurrent callers
// share one opening, how failures surface and leave files as they were, and how background reads
// run. Constructing a World opens nothing; the first db() call on its AppDatabase does, so tests
// place obstacles in the data folder before that call. Asynchronous cases wait on the returned
// future before looking at what the callbacks wrote. The static assertions check at compile time
// which callables a background read accepts.
TEST(Opening, FirstStartCreatesEverythingAtVersion13)
{
    World world;
    ASSERT_FALSE(QDir(world.dataFolder()).exists());
    AppDatabase& db = world.db();
    sqlite3* handle = db.db();

    EXPECT_TRUE(QFile::exists(world.dataFolder() + u"/flirtdex.sqlite"_s));
    EXPECT_EQ(db.databaseSchemaVersion(), 13);
    EXPECT_EQ(db.changes(), 0);
    for (const schema::Table& table : schema::tables()) {
        EXPECT_TRUE(hasTable(handle, table.name)) << table.name.toStdString();
        for (const QString& column : table.columns)
            EXPECT_TRUE(hasColumn(handle, table.name, column)) << QString(table.name + u'.' + column).toStdString();
    }
    // The loop above only proves that listed tables exist; the exact total also fails when an
    // extra table appears. SQLite's own tables and those whose names begin with search_index are
    // left out of the 24.
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                        "AND name NOT LIKE 'search_index%'"), 24);
    // Index names are unique within a database, so nine hits for nine names mean that none is
    // absent.
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND name IN ('persons_alias_idx',"
                        "'events_happened_idx','ranking_snapshots_date_idx','personal_insiders_person_idx',"
                        "'negative_events_person_idx','ratings_person_value_idx',"
                        "'flirtdex_entries_person_status_idx','events_person_time_idx',"
                        "'interview_answers_person_rating_idx')"),
              9);
    // SQLite keeps this switch per connection and not in the file, so it has to be asked on the
    // store's own connection.
    EXPECT_EQ(count(db, "PRAGMA foreign_keys"), 1);
    // Nothing beside the database appears but the database itself.
    EXPECT_FALSE(QDir(world.dataFolder() + u"/media"_s).exists());
}

TEST(Opening, ForeignKeysAreEnforced)
{
    World world;
    sqlite3* handle = world.db().db();
    // The identifier is read from a seeded row, so the test does not depend on how status
    // identifiers are formed.
    const QString statusId = sql::Statement(handle, "SELECT id FROM statuses LIMIT 1").rows().first().value(u"id"_s).toString();
    sql::Statement(handle, "INSERT INTO persons(id,alias,status_id,created_at,updated_at) VALUES('p1','a',?,'t','t')")
        .bind(1, statusId)
        .run();
    sql::exec(handle, "INSERT INTO flirtdex_entries(id,title,status,person_id,created_at) VALUES('g1','Ziel','aktiv','p1','t')");
    // A status still used by a person cannot be deleted; the refusal arrives as a StoreError.
    EXPECT_THROW(sql::Statement(handle, "DELETE FROM statuses WHERE id=?").bind(1, statusId).run(), StoreError);
    sql::exec(handle, "DELETE FROM persons WHERE id='p1'");
    // Deleting the person keeps the entry and only clears its link: first() needs the row to be
    // there, and its person_id has become NULL.
    EXPECT_TRUE(sql::Statement(handle, "SELECT person_id FROM flirtdex_entries WHERE id='g1'").rows().first()
                    .value(u"person_id"_s).isNull());
}

// The places that go with a purged person are found day by day through the
// primary key, which begins with the day, once the journal has been opened
// with a history: reading every stored place instead took 56 ms per purge
// with a year of 2,000 persons' places.
TEST(Opening, APurgedPersonsPlacesAreFoundWithoutReadingTheWholeHistory)
{
    World world;
    sqlite3* handle = world.db().db();
    const QString statusId = sql::Statement(handle, "SELECT id FROM statuses LIMIT 1").rows().first().value(u"id"_s).toString();
    {
        // One transaction spans 40 persons and 40 * 30 = 1,200 places; without it SQLite would
        // commit each insert separately.
        sql::Transaction transaction(handle);
        sql::Statement person(handle, "INSERT INTO persons(id,alias,status_id,created_at,updated_at) VALUES(?,?,?,'t','t')");
        // Without a column list the values must follow the table's column order, starting with the
        // day.
        sql::Statement place(handle, "INSERT INTO ranking_snapshots VALUES(?,?,?,5.0)");
        for (int index = 0; index < 40; ++index) {
            const QString id = u"p"_s + QString::number(index);
            // SQLite refuses new bindings on a statement that has been stepped until it is reset,
            // so the reset comes before each bindAll.
            person.reset();
            person.bindAll({id, id, statusId}).run();
            for (int day = 1; day <= 30; ++day) {
                place.reset();
                // Padding turns day 5 into 2024-04-05, so that text order equals date order.
                place.bindAll({QString(u"2024-04-"_s + QString::number(day).rightJustified(2, u'0')), id, index + 1}).run();
            }
        }
        transaction.commit();
    }
    world.reopen();
    // The connection is fetched through world.db() on each call, because the handle taken above
    // dates from before the reopen.
    const auto plan = [&world](const QString& query) {
        QString details;
        // EXPLAIN QUERY PLAN only describes the statement, so the DELETE removes nothing and its
        // parameter may stay unbound. A search lists its key columns in the detail text, whereas a
        // full scan names no such condition.
        for (const Row& step : sql::Statement(world.db().db(), u"EXPLAIN QUERY PLAN "_s + query).rows())
            details += step.value(u"detail"_s).toString() + u'\n';
        return details.toStdString();
    };
    // What the deletion of a person does to its places.
    EXPECT_THAT(plan(u"DELETE FROM ranking_snapshots WHERE person_id=?1"_s), ::testing::HasSubstr("person_id=?"));
}

TEST(Opening, CallersDuringAnOpeningShareIt)
{
    World world;
    AppDatabase& db = world.db();
    const QFuture<void> first = db.openAsync();
    const QFuture<void> second = db.openAsync();
    // A synchronous caller waits for the same opening instead of starting its own.
    sqlite3* handle = db.db();
    ASSERT_TRUE(waitFor(first));
    ASSERT_TRUE(waitFor(second));
    // Asking again after both futures have finished must give the handle that the synchronous
    // caller received in the middle of the opening.
    EXPECT_EQ(handle, db.db());
    // Seven categories and fifty questions are one set of defaults; a second seeding run that
    // added rows would raise these counts.
    EXPECT_EQ(count(db, "SELECT count(*) FROM rating_categories"), 7);
    EXPECT_EQ(count(db, "SELECT count(*) FROM interview_questions"), 50);
    // On an open store the future is finished on return, so nothing has to be waited for.
    EXPECT_TRUE(db.openAsync().isFinished());
}

TEST(Opening, ResultOfAnAsyncOpeningArrivesOnTheCallingThread)
{
    World world;
    QObject context;
    bool delivered = false;
    bool onMainThread = false;
    // Passing a context object makes Qt run the continuation in that object's thread, here the
    // test's own, even if the opening finishes elsewhere.
    auto future = world.db().openAsync().then(&context, [&] {
        delivered = true;
        onMainThread = QThread::currentThread() == context.thread();
    });
    ASSERT_TRUE(waitFor(future));
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(onMainThread);
}

TEST(Opening, FileThatIsNotADatabaseFailsNamingItAndStaysUntouched)
{
    World world;
    QByteArray noise(4096, '\0');
    // The pattern is repeatable and does not start like an SQLite header: byte 0 is 13, byte 1 is
    // 7932 % 251 = 151.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QString path = world.dataFolder() + u"/flirtdex.sqlite"_s;
    writeFile(path, noise);

    // The exception is caught by hand because its message is checked for the file's path, which
    // EXPECT_THROW cannot do.
    try {
        (void)world.db().db();
        FAIL() << "opening succeeded";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
    EXPECT_EQ(readFile(path), noise);
    EXPECT_FALSE(world.db().isOpen());
}

TEST(Opening, DataFolderThatCannotBeCreatedFailsAndTheNextCallTriesAgain)
{
    World world;
    // A file where the data folder should be: the folder cannot be made.
    writeFile(world.dataFolder(), "in the way");
    EXPECT_THROW((void)world.db().db(), StoreError);
    EXPECT_EQ(readFile(world.dataFolder()), QByteArray("in the way"));

    // With the obstacle gone the same AppDatabase must open, so a failed attempt may not be
    // remembered as the final result.
    QFile::remove(world.dataFolder());
    EXPECT_NO_THROW((void)world.db().db());
    EXPECT_EQ(world.db().databaseSchemaVersion(), 13);
}

TEST(Opening, AsyncOpeningCarriesTheGermanError)
{
    World world;
    writeFile(world.dataFolder(), "in the way");
    QObject context;
    QString message;
    // The handler takes only StoreError. Any other exception type would pass it by, leave the
    // message empty and fail the check below.
    auto future = world.db().openAsync().onFailed(&context, [&](const StoreError& error) { message = error.message(); });
    ASSERT_TRUE(waitFor(future));
    EXPECT_TRUE(message.contains(u"konnte nicht angelegt werden"_s)) << message.toStdString();
}

TEST(BackgroundRead, AnswersFromAWorkerAndCarriesTheStoreError)
{
    World world;
    world.db().savePerson({{u"name"_s, u"Anna"_s}});
    const QThread* mainThread = QThread::currentThread();
    auto count = world.db().readInBackground([mainThread](StoreReader store) {
        EXPECT_NE(QThread::currentThread(), mainThread);
        return store.activePersonCount();
    });
    ASSERT_TRUE(waitFor(count));
    EXPECT_EQ(count.result(), 1);

    auto failing = world.db().readInBackground([](StoreReader store) -> bool {
        // Anna was saved above, so the count is 1 and this branch throws inside the worker.
        if (store.activePersonCount() > 0)
            throw StoreError(u"Die Datenbank konnte nicht gelesen werden."_s);
        return true;
    });
    ASSERT_TRUE(waitFor(failing));
    // A failed future also counts as finished for waitFor; the stored exception is thrown again
    // only when the result is requested.
    EXPECT_THROW((void)failing.result(), StoreError);
}

// A background read is handed a reader, never the store: a read that wants
// the store (and so could write) does not compile.
template <typename Read>
concept AcceptedAsBackgroundRead = requires(AppDatabase& database, Read read) { database.readInBackground(read); };
static_assert(AcceptedAsBackgroundRead<decltype([](StoreReader store) { return store.activePersonCount(); })>);
// For this to be false instead of a compile error, readInBackground must reject the callable in
// its declaration, not inside its body.
static_assert(!AcceptedAsBackgroundRead<decltype([](AppDatabase& store) { return store.activePersonCount(); })>);
template <typename Reader>
concept WritesPersons = requires(Reader reader, const QVariantMap& values) { reader.savePerson(values); };
// The positive case shows that the tested call itself is well formed, so the negative one below
// really reports a missing savePerson.
static_assert(WritesPersons<AppDatabase&>);
static_assert(!WritesPersons<StoreReader>);

// A read that is still running keeps the world it started in: the switch to
// the demo world waits instead of closing the connection under it.
TEST(BackgroundRead, SwitchingWorldsWaitsForAReadInProgress)
{
    World world;
    ASSERT_TRUE(waitFor(world.db().openAsync()));
    QSemaphore started;
    QSemaphore proceed;
    auto count = world.db().readInBackground([&](StoreReader store) {
        started.release();
        proceed.acquire();
        return store.activePersonCount();
    });
    // Returns once the read is running in its worker, so the switch below cannot overtake its
    // start.
    started.acquire();
    // useDemoMode is expected to block this thread, so another thread must let the read go on. The
    // delay gives the switch time to begin while the read is still held.
    std::thread release([&] {
        QThread::msleep(150);
        proceed.release();
    });
    world.db().useDemoMode(true);
    // The join comes before the next ASSERT, because leaving the function with a joinable
    // std::thread would terminate the program.
    release.join();
    ASSERT_TRUE(waitFor(count));
    EXPECT_EQ(count.result(), 0);  // the empty normal world, not the demo world
    EXPECT_GT(world.db().activePersonCount(), 0);
}
