#pragma once

// The swap of the media folder at the end of a restore, made atomic with the
// restored tables as the user sees it. Internal to the data folder's code.
//
// Before the tables are committed, a small journal file in the data folder
// names the prepared media folder, the name the old one moves to, the world's
// database file and a token; the restore's transaction writes the same token
// into that database's settings. After the commit the folders are swapped by
// two renames, the token is deleted, then the journal. A crash anywhere leaves
// a state that the next opening of either world finishes (the token is in the
// database: the tables were replaced, so the new media go in) or undoes (no
// token: the old tables and media stay), before it removes every leftover
// ".media-restore-*" and ".media-old-*" folder.

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace flirtdex::backup {

inline constexpr char16_t mediaSwapJournal[] = u".media-swap.json";
inline constexpr char16_t mediaSwapLock[] = u".media-swap.lock";
inline constexpr char16_t preparedMediaPrefix[] = u".media-restore-";
inline constexpr char16_t oldMediaPrefix[] = u".media-old-";

struct MediaSwap {
    QString database;  // file name of the restored world's database in the data folder
    QString token;     // the value of the settings key keys::mediaSwapToken while the swap is pending
    QString prepared;  // folder name of the new media in the data folder
    QString aside;     // folder name the old media move to
};

// Held by a restore from before its media are unpacked until its swap is
// done, so that another process opening the store meanwhile leaves its
// folders alone. A lock whose process has ended counts as free.
[[nodiscard]] std::unique_ptr<QLockFile> lockMediaSwap(const QString& dataFolder);

// Writes the journal and flushes it and the data folder to disk. Throws StoreError.
void writeJournal(const QString& dataFolder, const MediaSwap& swap);

// Puts the prepared folder in place of the media folder (the old one moved
// aside first), flushing the data folder after each rename, then deletes the
// token through deleteToken, the journal and the old folder. Throws
// StoreError when a rename fails; the journal then stays, and the next
// opening finishes the swap.
void finishSwap(const QString& dataFolder, const MediaSwap& swap, const std::function<void()>& deleteToken);

// Removes the journal of a swap that will not happen (its transaction failed).
void abandonSwap(const QString& dataFolder);

// At every opening, before the database is opened: finishes or undoes a swap
// that a crash interrupted and removes the leftover folders, unless another
// process's restore holds the lock. Failures leave things for the next
// opening; nothing is thrown.
void recoverMediaSwap(const QString& dataFolder);

} // namespace flirtdex::backup
