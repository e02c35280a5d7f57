#pragma once

// A SQLite file system layer for the tests only: it passes every call on to
// the system's own layer, counts the writes, syncs and truncations of every
// database and journal file, and fails the Nth of them as a failing or full
// disk would. Registered as the default, so every connection the store opens
// afterwards goes through it.

namespace flirtdex::test::faultvfs {

enum class Failure {
    IoError,   // the Nth call fails with SQLITE_IOERR_WRITE, _FSYNC or _TRUNCATE; the later ones work
    DiskFull,  // the Nth call and every later one fail with SQLITE_FULL
    NoSpace,   // from the Nth call on, every write that makes its file longer fails with
               // SQLITE_FULL; writes inside a file, syncs and truncations work, as on a full disk
};

// Registers the layer as the default once; later calls do nothing.
void install();

// Counts from zero again and fails the call numbered call (from 1).
void arm(int call, Failure failure);
// Counts from zero again and fails nothing.
void disarm();

// Writes, syncs and truncations since the last arm or disarm.
[[nodiscard]] int calls();
// Calls failed since the last arm.
[[nodiscard]] int failed();

} // namespace flirtdex::test::faultvfs
