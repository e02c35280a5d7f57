/*
 * Drives one command-line operation through a series of forced deaths and checks the world after
 * each. An uninterrupted run first measures the operation: how many file-changing calls it makes
 * and how long it takes. Those two figures then place the kills, which alternate between a call
 * number and a time. For each kill the world is restored, the operation run and cut off, the
 * database and the caller's own check applied, and the operation run again to its end. Google
 * Test's failure state of the current test stops the series early.
 */
#include "crash_support.h"

#include "support/io_hook.h"

#include <gtest/gtest.h>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

int killsPerOperation()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("FLIRTDEX_CRASH_KILLS", &ok);
    // An unset, unreadable, zero or negative value gives 20, so there is at least one kill and the
    // divisor byCount is never 0.
    return ok && kills > 0 ? kills : 20;
}

QString CrashFigures::text(const QString& operation) const
{
    // Power cuts are already part of killedByCount, so the total adds only the count and time
    // kills.
    return operation + u": "_s + QString::number(killedByCount + killedByTime) + u" kills ("_s
           + QString::number(killedByCount) + u" by count of "_s + QString::number(calls)
           + u" file-changing calls, "_s + QString::number(powerCuts) + u" of them power cuts, "_s + QString::number(killedByTime) + u" by time over "_s
           + QString::number(durationMs) + u" ms), "_s + QString::number(finished) + u" runs ended first"_s;
}

namespace {

// One run killed at one moment, the checks after it and the next run.
void killOnce(const ProgramWorld& world, const QStringList& arguments, const PortableCopy::Options& options,
              bool& killed, const std::function<void()>& afterKill,
              const std::function<void(const QByteArray&)>& afterRerun,
              const std::function<QByteArray(bool)>& input)
{
    world.restore();
    const PortableCopy::Result run = world.program().cli(arguments, options);
    killed = run.killed;
    ASSERT_TRUE(run.killed || run.exitCode == 0) << run.err.toStdString();
    ASSERT_EQ(integrityOf(world.databaseFile(), world.secrets()), u"ok"_s);
    afterKill();
    // A fatal failure in afterKill returns only from that function, so the failure state is asked
    // before the rerun changes the world.
    if (::testing::Test::HasFailure())
        return;
    PortableCopy::Options next;
    // Asked for only after afterKill has run, because the input may depend on the state the kill
    // left.
    next.input = input ? input(true) : QByteArray();
    const PortableCopy::Result again = world.program().cli(arguments, next);
    ASSERT_EQ(again.exitCode, 0) << "the next run failed: " << again.err.toStdString();
    ASSERT_EQ(integrityOf(world.databaseFile(), world.secrets()), u"ok"_s);
    afterRerun(again.out);
}

} // namespace

CrashFigures injectCrashes(const ProgramWorld& world, const QStringList& arguments,
                           const std::function<void()>& afterKill,
                           const std::function<void(const QByteArray&)>& afterRerun,
                           const std::function<QByteArray(bool rerun)>& input)
{
    CrashFigures figures;
    const QByteArray firstInput = input ? input(false) : QByteArray();
    {
        world.restore();
        QTemporaryDir counts;
        const QString countFile = counts.path() + u"/count"_s;
        PortableCopy::Options counting = PortableCopy::Options::withEnvironment(iohook::counting(countFile));
        counting.input = firstInput;
        const PortableCopy::Result clean = world.program().cli(arguments, counting);
        EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
        figures.calls = iohook::readCount(countFile);
        figures.durationMs = clean.elapsedMs;
        EXPECT_GT(figures.calls, 0) << "the I/O hook counted nothing";
    }
    const int kills = killsPerOperation();
    // An odd number gives the extra kill to the count, matching the even moments: 5 kills are 3 by
    // count and 2 by time.
    const int byCount = (kills + 1) / 2;
    const int byTime = kills - byCount;
    QTemporaryDir stash;
    for (int moment = 0; moment < kills && !::testing::Test::HasFailure(); ++moment) {
        PortableCopy::Options options;
        options.input = firstInput;
        std::string where;
        const bool countingCalls = moment % 2 == 0;
        const int cut = moment / 2 % 3;  // a crash, then a power cut dropping or tearing what was not flushed
        if (countingCalls) {
            // Spreads the calls evenly from the first on: 100 calls and 10 kills give 1, 11, 21 up
            // to 91, never past the last call.
            const long call = 1 + long(moment / 2) * figures.calls / byCount;
            if (cut == 0) {
                options.environment = iohook::killingAt(call);
                where = "killed before file-changing call " + std::to_string(call);
            } else {
                const auto how = cut == 1 ? iohook::Cut::Drop : iohook::Cut::Tear;
                options.environment = iohook::cuttingAt(call, how, unsigned(moment), stash.path());
                where = std::string("power cut (") + (cut == 1 ? "unflushed writes dropped" : "unflushed writes torn")
                        + ") before file-changing call " + std::to_string(call);
            }
        } else {
            // The half aims at the middle of each time slice: 1000 ms and 10 kills give 50, 150 up
            // to 950 ms.
            options.killAfterMs = int((moment / 2 + 0.5) * double(figures.durationMs) / byTime);
            where = "killed after " + std::to_string(options.killAfterMs) + " ms";
        }
        SCOPED_TRACE(where);
        bool killed = false;
        killOnce(world, arguments, options, killed, afterKill, afterRerun, input);
        if (!killed)
            ++figures.finished;
        else
            ++(countingCalls ? figures.killedByCount : figures.killedByTime);
        if (killed && countingCalls && cut != 0)
            ++figures.powerCuts;
    }
    return figures;
}

} // namespace flirtdex::test
