#pragma once

// The crash driver: runs one operation of the command-line program over and
// over, killing it with SIGKILL at moments spread over the whole operation,
// half by time and half by the number of calls that changed files so far.
// Two in three of the latter are power cuts: what the process had not flushed
// to disk is dropped or torn before it dies (support/io_hook/power_cut.h).

#include "support/program_world.h"

#include <functional>

namespace flirtdex::test {

// Kills per operation: FLIRTDEX_CRASH_KILLS, or 20 (the long runs of
// bench/crash.sh ask for more).
[[nodiscard]] int killsPerOperation();

struct CrashFigures {
    long calls = 0;         // file-changing calls of an uninterrupted run
    qint64 durationMs = 0;  // its time from the start of the process
    int killedByCount = 0;
    int killedByTime = 0;
    int powerCuts = 0;      // of killedByCount
    int finished = 0;       // ended before the moment came
    [[nodiscard]] QString text(const QString& operation) const;
};

// Runs the operation killed at killsPerOperation() moments, starting each time
// from the world's saved state. After each kill: the integrity check, then
// afterKill (the world opens, the operation is all or nothing), then the same
// operation again, which must succeed, then afterRerun with its output. Stops
// at the first failure, naming the moment. input, when given, is the standard
// input of the killed runs (rerun false) and of the next ones (rerun true).
CrashFigures injectCrashes(const ProgramWorld& world, const QStringList& arguments,
                           const std::function<void()>& afterKill,
                           const std::function<void(const QByteArray& output)>& afterRerun,
                           const std::function<QByteArray(bool rerun)>& input = {});

} // namespace flirtdex::test
