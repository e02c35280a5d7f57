#pragma once

// Replacing a file whose content is readable by one that is not, without
// leaving the readable bytes behind in the file system's free space.
//
// A replacement is written completely beside its target first, under the
// target's name + sealedSuffix, and flushed. Then the target is overwritten
// with zeros in place and flushed, and the replacement renamed over it. A kill
// at any moment leaves the target as it was or a complete replacement beside
// it, which finish() puts in place. The overwrite reaches the same blocks on
// file systems that write in place (ext4, NTFS, FAT); a copy-on-write file
// system, a journal that holds data and a flash disk's own remapping may still
// keep old blocks somewhere the program cannot reach.

#include <QString>

namespace flirtdex::crypto::wiping {

// The name a complete replacement waits under until it is in place.
inline constexpr char16_t sealedSuffix[] = u".sealed";

// Overwrites every byte of the file with zeros and flushes it to the disk.
// False when the file cannot be opened for writing or the write fails.
[[nodiscard]] bool overwrite(const QString& path);

// Puts the complete, flushed file replacement in place of target, wiping
// target's bytes first. Throws FileSystemError when a rename fails; a target
// that cannot be overwritten is replaced all the same.
void replace(const QString& replacement, const QString& target);

// Overwrites the file and removes it. Throws FileSystemError when it stays.
void remove(const QString& path);

// Finishes every replacement in the folder (not below it) that a kill cut
// short. Throws FileSystemError when a rename fails.
void finish(const QString& folder);

// Whether the name is that of a waiting replacement.
[[nodiscard]] bool isReplacement(const QString& fileName);

} // namespace flirtdex::crypto::wiping
