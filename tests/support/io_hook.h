#pragma once

// The environment that preloads the I/O hook (support/io_hook/io_hook.cpp)
// into a child process: it counts the calls that change files, kills the
// process before the Nth one, or fails them from the Nth on as a full disk.

#include <QString>
#include <QStringList>

namespace flirtdex::test::iohook {

// Counts and writes the number of calls to countFile when the process ends.
[[nodiscard]] QStringList counting(const QString& countFile);
// SIGKILL right before the call numbered call (from 1).
[[nodiscard]] QStringList killingAt(long call);
// ENOSPC from the call numbered call on; removals still work.
[[nodiscard]] QStringList failingFrom(long call);

// The number a counting run wrote; 0 when there is none.
[[nodiscard]] long readCount(const QString& countFile);

} // namespace flirtdex::test::iohook
