// Background reads beside the GUI thread's writes, rollbacks and world
// switches, many thousand times over.
#include "support/world.h"

#include "data/rewards/rewards.h"
#include "data/store/sqlite_wrap.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Ends the process when the test has not finished in time: a deadlocked world
// switch would otherwise hang the test run.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : _thread([this, limit] {
            std::unique_lock lock(_mutex);
            if (!_done.wait_for(lock, limit, [this] { return _finished; })) {
                std::fputs("background read stress test: no progress, a world switch or a read is deadlocked\n",
                           stderr);
                std::abort();
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(_mutex);
            _finished = true;
        }
        _done.notify_all();
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _done;
    bool _finished = false;
    std::thread _thread;
};

struct Seen {
    qint64 rolledBack = 0;    // rows of a transaction that was rolled back
    qint64 points = 0;        // activity points seen
    bool duringRollback = false;  // a rolled-back transaction was open while the read ran
};

// The GUI thread writes (committed person saves, each with its points) and,
// twice as often, opens transactions that insert marked rows and roll them
// back, switching worlds now and then, while reads on workers sum the activity
// points and look for the marked rows. A read must never see a marked row, never fail, and
// every switch must return.
TEST(BackgroundReadStress, ReadsNeverSeeRolledBackChangesNorFailBesideWrites)
{
    const Watchdog watchdog(std::chrono::seconds(240));
    World world;
    AppDatabase& db = world.db();
    {
        sql::Transaction transaction(db.db());
        for (int i = 0; i < 200; ++i) {
            sql::Statement person(db.db(), "INSERT INTO persons(id,alias,name,created_at,updated_at) VALUES(?,?,?,?,?)");
            person.bindAll({newId(), u"a"_s, QString(u"Person "_s + QString::number(i)), db.nowText(), db.nowText()}).run();
            sql::Statement log(db.db(), "INSERT INTO activity_log(id,action,points,created_at) VALUES(?,?,?,?)");
            log.bindAll({newId(), u"person_added"_s, 25, db.nowText()}).run();
        }
        transaction.commit();
    }

    constexpr int rounds = 3000;
    std::atomic<bool> rollbackOpen = false;
    std::atomic<int> overlapping = 0;
    QList<QFuture<Seen>> reads;
    reads.reserve(rounds);
    QElapsedTimer spin;
    for (int round = 0; round < rounds; ++round) {
        reads.append(db.readInBackground([&rollbackOpen](StoreReader store) {
            Seen seen;
            seen.duringRollback = rollbackOpen.load();
            seen.rolledBack = store.persons(u"Zurückgerollt"_s).size();
            seen.points = store.rewardSummary().earned;
            seen.duringRollback = seen.duringRollback || rollbackOpen.load();
            return seen;
        }));
        if (round % 3 != 0) {
            sqlite3* handle = db.db();
            sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
            sql::exec(handle, "INSERT INTO persons(id,alias,name,created_at,updated_at) "
                              "SELECT 'x'||id,'a','Zurückgerollt',created_at,updated_at FROM persons LIMIT 50");
            rollbackOpen = true;
            spin.start();
            while (spin.nsecsElapsed() < 200'000)
                QThread::yieldCurrentThread();
            rollbackOpen = false;
            // The transaction ends without commit: rolled back.
        } else {
            db.savePerson({{u"name"_s, QString(u"Runde "_s + QString::number(round))}});
        }
        if (round % 500 == 499)
            db.useDemoMode(!db.demoMode());
    }

    int failed = 0;
    int sawRolledBack = 0;
    for (const QFuture<Seen>& read : reads) {
        ASSERT_TRUE(waitFor(read, 60000));
        try {
            const Seen seen = read.result();
            sawRolledBack += seen.rolledBack > 0 ? 1 : 0;
            overlapping += seen.duringRollback ? 1 : 0;
        } catch (const StoreError& error) {
            if (++failed <= 3)
                ADD_FAILURE() << "a background read failed: " << error.message().toStdString();
        }
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(sawRolledBack, 0);
    // The test means something only when reads did run beside open transactions.
    EXPECT_GT(overlapping.load(), 0);
    std::printf("background reads: %d, beside an open transaction: %d, failed: %d, saw rolled-back rows: %d\n",
                rounds, overlapping.load(), failed, sawRolledBack);
}

} // namespace
} // namespace flirtdex::test
