#pragma once

// Slowed guessing of the lock's secret. Every way into a locked world (the
// window's PIN prompt, flirtdex-cli, the unlock of an encrypted world) uses
// this class around its check of a secret:
//
//     UnlockAttempts attempts(UnlockAttempts::fileBeside(databasePath), clock);
//     if (attempts.remaining() > 0s) → refuse the try, show the countdown
//     attempts.recordFailure();      // before the check: a try counts as
//                                    // wrong until it proved right, so a
//                                    // check cut short (killed) still counts
//     if (secret is right) attempts.recordSuccess();

#include "data/store/clock.h"

#include <QString>

#include <chrono>
#include <optional>

namespace flirtdex {

// After freeAttempts wrong secrets in a row, each further try must wait:
// firstWait after the fifth, doubled with every further failure, at most
// longestWait. The count and the time of the last failure live in a small
// file beside the world's database (fileBeside), not in the database itself,
// so that they can be read before the world is unlocked (an encrypted
// database cannot) and hold across restarts of the program and for the
// command line alike. A right secret removes the file.
//
// The wait runs from the last failure by the clock given. A clock set back
// never makes the wait longer than the wait itself. A file that cannot be
// read as this class writes it (damaged, cut short) counts as freeAttempts
// failures, made when the file was last written: removing or breaking the
// file therefore gains nothing over waiting.
//
// Each call reads the file afresh, so the program and the command line
// running at the same time see each other's failures. When a failure cannot
// be written (a read-only folder), this object keeps counting in memory for
// as long as it lives. Not thread-safe: use one object per thread; it does
// no slow work (a file of a few bytes), so the GUI thread may call it.
class UnlockAttempts {
public:
    static constexpr int freeAttempts = 5;
    static constexpr std::chrono::seconds firstWait{30};
    static constexpr std::chrono::seconds longestWait{3600};

    // stateFile: where the count is kept, normally fileBeside(databasePath).
    // The clock must outlive this object.
    UnlockAttempts(QString stateFile, const Clock& clock);

    // "<database file>.attempts": one file per world, so the demo world and
    // the normal world count apart, as their locks are apart.
    [[nodiscard]] static QString fileBeside(const QString& databasePath);

    // The wait due after this many failures in a row (zero below freeAttempts).
    [[nodiscard]] static std::chrono::seconds waitAfter(int failures);

    // Wrong secrets in a row so far.
    [[nodiscard]] int failures() const;
    // How long until the next try may be made; zero when it may be made now.
    // Rounded up to whole seconds, so a countdown never shows 0 while waiting.
    [[nodiscard]] std::chrono::seconds remaining() const;

    // Counts a try as wrong and returns the wait then due before the next
    // try. Call it before the check, and recordSuccess once the secret proved
    // right. Never throws: a file that cannot be written is counted on in
    // memory.
    std::chrono::seconds recordFailure();
    // The right secret was entered: the count starts again at zero.
    void recordSuccess();

private:
    struct State {
        int failures = 0;
        TimePoint last{};
    };
    [[nodiscard]] State read() const;
    [[nodiscard]] bool write(const State& state) const;

    QString _file;
    const Clock& _clock;
    // Set once a write failed: from then on this object trusts its own count.
    std::optional<State> _kept;
};

// A wait as a countdown shows it: "0:30", "14:05", "1:00:00".
[[nodiscard]] QString unlockCountdown(std::chrono::seconds remaining);

} // namespace flirtdex
