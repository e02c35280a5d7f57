/*
 * Checks how wrong PINs turn into a growing wait, how the count lives in a file beside the
 * database, and how the rest of the wait is written for the user. The clock moves when a test
 * advances it and stands still otherwise, so the expected seconds are exact. Building a second
 * object on the same file stands for a restart: it must read back what the first one recorded.
 * Damaged and unwritable files get their own tests, because neither may shorten the wait.
 */
#include "core/unlock_attempts.h"
#include "support/world.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::seconds;

struct WaitCase {
    int failures;
    int waitSeconds;
};

class UnlockWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(UnlockWait, GrowsFromTheFifthFailureUpToItsCap)
{
    EXPECT_EQ(UnlockAttempts::waitAfter(GetParam().failures).count(), GetParam().waitSeconds);
}

// From the fifth failure the wait is 30 s, doubled with each further one: failure 11 gives 30 *
// 2^6 = 1920 s. Failure 12 would give 3840 s and is cut to 3600. The million checks that the
// doubling does not overflow for a huge count.
INSTANTIATE_TEST_SUITE_P(Failures, UnlockWait,
                         ::testing::Values(WaitCase{0, 0}, WaitCase{4, 0}, WaitCase{5, 30}, WaitCase{6, 60},
                                           WaitCase{7, 120}, WaitCase{11, 1920}, WaitCase{12, 3600},
                                           WaitCase{1'000'000, 3600}));

class UnlockAttemptsTest : public ::testing::Test {
protected:
    QString file() const { return UnlockAttempts::fileBeside(_folder.filePath(u"flirtdex.sqlite"_s)); }
    void fail(UnlockAttempts& attempts, int times)
    {
        for (int i = 0; i < times; ++i)
            attempts.recordFailure();
    }

    QTemporaryDir _folder;
    FixedClock _clock{test::fixedNow()};
};

TEST_F(UnlockAttemptsTest, CountdownAfterWrongPinsSurvivesARestart)
{
    {
        UnlockAttempts attempts(file(), _clock);
        fail(attempts, 4);
        EXPECT_EQ(attempts.remaining(), seconds{0});
        EXPECT_EQ(attempts.recordFailure(), seconds{30});
        EXPECT_EQ(attempts.remaining(), seconds{30});
    }
    _clock.advance(std::chrono::milliseconds(12'500));
    // A new object on the same file, as a restarted program or the command line.
    UnlockAttempts restarted(file(), _clock);
    EXPECT_EQ(restarted.failures(), 5);
    EXPECT_EQ(restarted.remaining(), seconds{18});  // 17.5 s left, rounded up
    // 18 s is past the 17.5 s left, so the wait is over. The count stays at five all the same:
    // sitting out a wait does not clear it, and the next failure costs 60 s.
    _clock.advance(seconds{18});
    EXPECT_EQ(restarted.remaining(), seconds{0});
    EXPECT_EQ(restarted.recordFailure(), seconds{60});
    EXPECT_EQ(UnlockAttempts(file(), _clock).remaining(), seconds{60});
}

TEST_F(UnlockAttemptsTest, RightPinStartsTheCountAgain)
{
    UnlockAttempts attempts(file(), _clock);
    fail(attempts, 6);
    attempts.recordSuccess();
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(attempts.failures(), 0);
    EXPECT_EQ(attempts.remaining(), seconds{0});
    // Four more failures stay free only if the count restarted at zero; continued from six, they
    // would bring a long wait.
    fail(attempts, 4);
    EXPECT_EQ(attempts.remaining(), seconds{0});
}

TEST_F(UnlockAttemptsTest, ClockSetBackNeverLengthensTheWait)
{
    UnlockAttempts attempts(file(), _clock);
    fail(attempts, 5);
    // Taken literally, the elapsed time is now minus a year, which would leave a year and 30 s to
    // wait. The rest is held to the full wait of the current count.
    _clock.advance(-std::chrono::hours(24 * 365));
    EXPECT_EQ(attempts.remaining(), seconds{30});
}

TEST_F(UnlockAttemptsTest, WorldsCountApart)
{
    UnlockAttempts normal(file(), _clock);
    UnlockAttempts demo(UnlockAttempts::fileBeside(_folder.filePath(u"flirtdex_demo.sqlite"_s)), _clock);
    fail(normal, 5);
    EXPECT_EQ(demo.failures(), 0);
    EXPECT_EQ(demo.remaining(), seconds{0});
}

// Breaking or emptying the file must not be a way round the wait.
class DamagedAttemptsFile : public UnlockAttemptsTest, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(DamagedAttemptsFile, CountsAsTheFirstWaitFromWhenItWasWritten)
{
    test::writeFile(file(), GetParam());
    QFile written(file());
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(_clock.now().time_since_epoch()).count());
    // The last failure can't be read from a damaged file, so its modification time takes that
    // place: written 10 s ago, 20 of the 30 s are left.
    ASSERT_TRUE(written.setFileTime(at.addSecs(-10), QFileDevice::FileModificationTime));
    written.close();

    UnlockAttempts attempts(file(), _clock);
    EXPECT_EQ(attempts.failures(), UnlockAttempts::freeAttempts);
    EXPECT_EQ(attempts.remaining(), seconds{20});
    // This is the sixth failure, and it also replaces the damaged content: a new object reads six
    // from the file.
    EXPECT_EQ(attempts.recordFailure(), seconds{60});
    EXPECT_EQ(UnlockAttempts(file(), _clock).failures(), 6);
}

// Empty, cut off, negative, fractional, a number as text, an array instead of an object, and bytes
// that are no JSON. The last one states its length because it holds a zero byte, where a plain C
// string would end.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedAttemptsFile,
                         ::testing::Values(QByteArray(), QByteArray("{\"failures\":7,\"last_fa"),
                                           QByteArray("{\"failures\":-3,\"last_failure_ms\":0}"),
                                           QByteArray("{\"failures\":2.5,\"last_failure_ms\":0}"),
                                           QByteArray("{\"failures\":\"9\",\"last_failure_ms\":0}"),
                                           QByteArray("[1,2]"), QByteArray("\xff\xfe\x00garbage", 10)));

TEST_F(UnlockAttemptsTest, FileThatCannotBeWrittenKeepsCountingInMemory)
{
    // The folder of the file is a plain file: nothing can be written there.
    test::writeFile(_folder.filePath(u"blocked"_s), "x");
    UnlockAttempts attempts(_folder.filePath(u"blocked/flirtdex.sqlite.attempts"_s), _clock);
    fail(attempts, 4);
    EXPECT_EQ(attempts.recordFailure(), seconds{30});
    EXPECT_EQ(attempts.failures(), 5);
    EXPECT_EQ(attempts.remaining(), seconds{30});
    attempts.recordSuccess();
    EXPECT_EQ(attempts.remaining(), seconds{0});
}

TEST(UnlockCountdown, ShowsMinutesAndSecondsAndHoursWhenLong)
{
    EXPECT_EQ(unlockCountdown(seconds{0}), u"0:00"_s);
    EXPECT_EQ(unlockCountdown(seconds{30}), u"0:30"_s);
    // 845 s are 14 * 60 + 5. Hours appear from 3600 s on, and a negative rest shows as zero.
    EXPECT_EQ(unlockCountdown(seconds{845}), u"14:05"_s);
    EXPECT_EQ(unlockCountdown(seconds{3600}), u"1:00:00"_s);
    EXPECT_EQ(unlockCountdown(seconds{-4}), u"0:00"_s);
}

} // namespace
} // namespace flirtdex
