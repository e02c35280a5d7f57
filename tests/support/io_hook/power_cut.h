#pragma once

// The power cut of the I/O hook. A killed process leaves the kernel's page
// cache behind, so every write it made reaches the disk in the end; a power
// cut does not. While FLIRTDEX_IO_CUT_AT or FLIRTDEX_IO_CUT_AT_EXIT is set, the hook records what the
// process changed since it last flushed it to disk:
//
//   - per file, the 512-byte sectors written or cut off since its last fsync
//     or fdatasync, with their content as of that flush, and its size then;
//   - per folder, the entries created, renamed, linked and removed since the
//     folder's last fsync (removed and replaced files are kept as hard links
//     in FLIRTDEX_IO_CUT_STASH, a folder on the same file system).
//
// syncfs and sync flush everything. At the cut every unflushed folder change
// is undone, newest first, and the unflushed sectors of each file are
//
//   drop  put back as they were at the flush, the file at its flushed size;
//   tear  put back or kept sector by sector at random (FLIRTDEX_IO_CUT_SEED),
//         sectors past the flushed end zeroed, the size the old or the new;
//
// then the process kills itself. Writes through shared memory maps (SQLite's
// "-shm" index, which it rebuilds after a crash) are not seen, nor are copies
// the kernel makes between files (copy_file_range, clone).

#include <sys/types.h>

#include <cstddef>

namespace iohook::powercut {

// Reads the settings; false when no cut is asked for (then nothing is recorded).
bool start();
bool enabled();

// Each is called with the hook's lock held, before the call is passed on
// (before…) or after it succeeded (after…). folder is a descriptor as for
// openat (AT_FDCWD for the working folder).
void beforeWrite(int fd, off_t at, std::size_t size);  // at < 0: the descriptor's position
void beforeTruncate(int fd, off_t length);
void afterSync(int fd);
void afterSyncAll();

// Opening: returns whether the path exists now; afterCreate records a new entry.
bool exists(int folder, const char* path);
void afterOpen(int folder, const char* path, bool existed, int fd);
void afterMkdir(int folder, const char* path);
void afterLink(int toFolder, const char* to);

// Renames and removals stash what they replace or remove first; the returned
// number goes to after… (0: nothing to undo with).
long beforeRename(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
void afterRename(long prepared, bool succeeded);
long beforeRemove(int folder, const char* path);
void afterRemove(long prepared, bool succeeded);

// Undoes the unflushed changes as the mode says and kills the process.
[[noreturn]] void cut();

} // namespace iohook::powercut
