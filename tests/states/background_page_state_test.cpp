// A page that reads on a worker drops a read made stale by a newer load and
// shows only the newest; the stale result is freed on a worker, not on the
// GUI thread.
#include "states/background_page_state.h"
#include "support/world.h"

#include <QMutex>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace flirtdex {
namespace {

// Notes the thread on which the n-th read's result was freed.
class Marker {
public:
    explicit Marker(int n)
        : _n(n)
    {
    }
    ~Marker()
    {
        const QMutexLocker lock(&mutex);
        freedOn[_n] = QThread::currentThread();
    }
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;
    [[nodiscard]] int n() const { return _n; }

    static inline QMutex mutex;
    static inline std::map<int, QThread*> freedOn;

private:
    int _n;
};

struct Read {
    std::shared_ptr<Marker> marker;
};

class CountingReads : public BackgroundPageState {
public:
    explicit CountingReads(AppDatabase& database)
        : BackgroundPageState(ChangeTopic::Persons, nullptr, &database)
    {
    }
    QList<int> applied;

protected:
    void startRead() override
    {
        const int n = ++_reads;
        read([n](StoreReader) { return Read{std::make_shared<Marker>(n)}; },
             [this](Read result) { applied.append(result.marker->n()); });
    }

private:
    int _reads = 0;
};

TEST(BackgroundPageStateTest, AStaleReadIsDroppedAndFreedOnAWorker)
{
    test::World world;
    ASSERT_TRUE(test::waitFor(world.db().openAsync()));
    {
        const QMutexLocker lock(&Marker::mutex);
        Marker::freedOn.clear();
    }
    CountingReads page(world.db());
    page.setActive(true);                            // the first read starts
    world.db().notifyChanged(ChangeTopic::Persons);  // and is stale before it is seen
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 10000));
    EXPECT_EQ(page.applied, QList<int>{2}) << "only the newest read is shown";

    const auto freed = [](int n) -> QThread* {
        const QMutexLocker lock(&Marker::mutex);
        const auto found = Marker::freedOn.find(n);
        return found == Marker::freedOn.end() ? nullptr : found->second;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return freed(1) != nullptr; }, 10000));
    EXPECT_NE(freed(1), QThread::currentThread()) << "the stale result was freed on the GUI thread";
}

} // namespace
} // namespace flirtdex
