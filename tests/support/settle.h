#pragma once

// Waiting for a page state that reads on a worker.

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace flirtdex::test {

// Waits until the state shows its newest read: nothing loading and, for a
// state that writes after its read (the rankings' daily snapshot), nothing
// being written. Fails the test when that takes longer than ten seconds.
template <typename State>
void settle(const State& state)
{
    const auto idle = [&] {
        if constexpr (requires { state.writingSnapshot(); })
            return !state.loading() && !state.writingSnapshot();
        else
            return !state.loading();
    };
    EXPECT_TRUE(QTest::qWaitFor(idle, 10000)) << "the page's read did not finish";
}

// Waits until every read and write handed to a worker is done and its result
// has reached the GUI thread (the store's workers run on the global pool).
inline void finishBackgroundWork()
{
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000)) << "a worker did not finish";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace flirtdex::test
