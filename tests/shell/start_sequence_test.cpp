/*
 * Checks that named steps run one after another, each starting only when the future of the one
 * before has finished, and that a step going wrong ends the sequence. The steps write their names
 * to a log, which shows the order and what never ran. The finished signal carries success first
 * and, after a failure, the name of the step that failed.
 */
#include "shell/start_sequence.h"
#include "support/world.h"

#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// The exception has to be set between start() and finish(); the future returned is already
// finished and rethrows it when its result is asked for.
QFuture<void> failedFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(StoreError(u"kaputt"_s)));
    promise.finish();
    return promise.future();
}

TEST(StartSequence, RunsEachStepAfterThePreviousOneFinished)
{
    StartSequence sequence;
    QStringList log;
    QPromise<void> gate;
    gate.start();
    sequence.add(u"a"_s, [&] { log << u"a"_s; return gate.future(); });
    sequence.add(u"b"_s, [&] { log << u"b"_s; return doneFuture(); });
    QSignalSpy finished(&sequence, &StartSequence::finished);
    sequence.start();
    // Gives b a chance to run too early; without this turn the check below would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList{u"a"_s});  // b waits for a
    gate.finish();
    // wait() counts only signals that arrive after it begins, so finished has to come from the
    // event loop.
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(log, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(finished.first().at(0).toBool());
}

// A step can fail before it has a future to return, through the exception in its future, or by
// being cancelled.
enum class Failure { Throws, FailedFuture, Cancelled };

class StartSequenceFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(StartSequenceFailure, EndsTheSequenceThere)
{
    StartSequence sequence;
    QStringList log;
    sequence.add(u"ok"_s, [&] { log << u"ok"_s; return doneFuture(); });
    sequence.add(u"bad"_s, [&]() -> QFuture<void> {
        log << u"bad"_s;
        switch (GetParam()) {
        case Failure::Throws:
            throw StoreError(u"kaputt"_s);
        case Failure::FailedFuture:
            return failedFuture();
        case Failure::Cancelled: {
            QPromise<void> promise;
            promise.start();
            // Cancelling alone does not finish a future, so finish() must still follow.
            promise.future().cancel();
            promise.finish();
            return promise.future();
        }
        }
        return doneFuture();
    });
    sequence.add(u"later"_s, [&] { log << u"later"_s; return doneFuture(); });
    QSignalSpy finished(&sequence, &StartSequence::finished);
    sequence.start();
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(log, (QStringList{u"ok"_s, u"bad"_s}));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_EQ(finished.first().at(1).toString(), u"bad"_s);
    EXPECT_FALSE(sequence.running());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartSequenceFailure,
                         ::testing::Values(Failure::Throws, Failure::FailedFuture, Failure::Cancelled));

} // namespace
} // namespace flirtdex
