// The store's threads together: openings on workers while the caller waits,
// background reads while the store's own thread writes, and world switches
// while reads run. Short enough for every run of the tests; the
// ThreadSanitizer build (./run sanitize) runs it to find races.
#include "data/rewards/rewards.h"
#include "data/store/sqlite_wrap.h"
#include "support/world.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

TEST(BackgroundReadThreads, ReadsBesideWritesAndWorldSwitchesAllEnd)
{
    World world;
    AppDatabase& db = world.db();
    const QFuture<void> opening = db.openAsync();
    const QFuture<void> sharing = db.openAsync();
    (void)db.db();  // waits for the opening on the worker
    ASSERT_TRUE(waitFor(opening));
    ASSERT_TRUE(waitFor(sharing));

    QList<QFuture<qint64>> reads;
    qint64 written = 0;
    for (int round = 0; round < 120; ++round) {
        reads.append(db.readInBackground([](StoreReader store) { return store.activePersonCount(); }));
        reads.append(db.readInBackground([](StoreReader store) { return store.rewardSummary().earned; }));
        if (!db.demoMode()) {
            db.savePerson(QVariantMap{{u"name"_s, QString(u"Person "_s + QString::number(round))}});
            ++written;
        }
        if (round % 40 == 39)
            db.useDemoMode(!db.demoMode());  // waits for the reads in progress
    }
    int answered = 0;
    for (const QFuture<qint64>& read : std::as_const(reads)) {
        ASSERT_TRUE(waitFor(read));
        try {
            EXPECT_GE(read.result(), 0);
            ++answered;
        } catch (const StoreError&) {
            // A read may meet a write of the store's thread in the middle; it
            // then fails with the store's error, never with anything else.
        }
    }
    EXPECT_GT(answered, 0);
    db.useDemoMode(false);
    EXPECT_EQ(db.activePersonCount(), written);
}

// A background write commits through a connection of its own on a worker:
// the store's thread sees the row once the future is done, and a failure
// inside comes back through the future as the store's error.
TEST(BackgroundWrite, CommitsOnItsOwnConnectionAndCarriesItsFailure)
{
    World world;
    AppDatabase& db = world.db();
    ASSERT_TRUE(waitFor(db.openAsync()));
    sqlite3* own = db.db();
    const QFuture<bool> writing = db.writeInBackground([own](AppDatabase& store) {
        sql::exec(store.db(), "INSERT INTO settings(key,value) VALUES('probe','written')");
        return store.db() != own && QThread::currentThread() != qApp->thread();
    });
    ASSERT_TRUE(waitFor(writing));
    EXPECT_TRUE(QFuture<bool>(writing).result()) << "the store's own connection or thread was used";
    EXPECT_EQ(db.setting(u"probe"_s).value_or(QString()), u"written"_s);

    QFuture<void> failing = db.writeInBackground([](AppDatabase& store) {
        sql::exec(store.db(), "INSERT INTO no_such_table VALUES(1)");
    });
    ASSERT_TRUE(waitFor(failing));
    EXPECT_THROW(failing.waitForFinished(), StoreError);
    db.useDemoMode(true);  // no write left holding the world
    db.useDemoMode(false);
    EXPECT_EQ(db.setting(u"probe"_s).value_or(QString()), u"written"_s);
}
