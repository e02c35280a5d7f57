#pragma once

#include <QString>

// The portable data folder beside the program and the one-time copy of the
// older data folder "data".
namespace flirtdex::datafolder {

inline constexpr char16_t folderName[] = u"portable_data";
inline constexpr char16_t legacyFolderName[] = u"data";
inline constexpr char16_t normalDatabase[] = u"flirtdex.sqlite";
inline constexpr char16_t demoDatabase[] = u"flirtdex_demo.sqlite";
inline constexpr char16_t mediaFolder[] = u"media";
inline constexpr char16_t backupsFolder[] = u"backups";

// Copies what the data folder lacks from the legacy folder "data" of the program
// folder: a database file only when the data folder has none of that name, its
// "-wal" and "-shm" companions only beside a database file copied in the same
// run, "media" and "backups" only when missing. Never overwrites anything.
// Throws FileSystemError ("Exists failed: " + path) when an existence check
// fails, and the error of a failed copy.
void migrateLegacyData(const QString& programFolder, const QString& dataFolder);

// Copies a folder recursively, replacing files of the same name in the target.
// Links and other special entries are skipped, never followed.
void copyDirectory(const QString& source, const QString& target);

} // namespace flirtdex::datafolder
