#pragma once

// The environment that preloads the I/O hook (support/io_hook/io_hook.cpp)
// into a child process: it counts the calls that change files, kills the
// process before the Nth one, cuts its power there (what it did not flush to
// disk is lost), or fails them from the Nth on as a full disk.

#include <QString>
#include <QStringList>

namespace flirtdex::test::iohook {

// Counts and writes the number of calls to countFile when the process ends.
[[nodiscard]] QStringList counting(const QString& countFile);
// SIGKILL right before the call numbered call (from 1).
[[nodiscard]] QStringList killingAt(long call);
// How a power cut treats the sectors written since their last flush.
enum class Cut {
    Drop,  // all lost: each file as flushed last
    Tear,  // some lost, sector by sector, as the seed picks
};
// The power fails right before the call numbered call; stash is a folder on
// the world's file system where removed files wait until their removal is
// flushed (a cut undoes the removals that were not).
[[nodiscard]] QStringList cuttingAt(long call, Cut cut, unsigned seed, const QString& stash);
// The power fails as the process ends: what it reported done must be on disk.
[[nodiscard]] QStringList cuttingAtExit(Cut cut, unsigned seed, const QString& stash);
// ENOSPC from the call numbered call on; removals still work.
[[nodiscard]] QStringList failingFrom(long call);
// ENOSPC for every call on a file below the folder (an absolute path), as on
// a full disk that holds only that folder.
[[nodiscard]] QStringList failingUnder(const QString& folder);

// The number a counting run wrote; 0 when there is none.
[[nodiscard]] long readCount(const QString& countFile);

} // namespace flirtdex::test::iohook
