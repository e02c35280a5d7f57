#pragma once

// The backup file format, shared by export, inspection and restore. Internal to
// the data folder's code.

#include "data/app_database.h"
#include "data/backup/zip_archive.h"
#include "data/crypto/key_file.h"

#include <QSet>
#include <functional>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace flirtdex::backup {

inline constexpr int formatVersion = 2;
inline constexpr char16_t backupEntry[] = u"backup.json";
inline constexpr char16_t manifestEntry[] = u"manifest.json";
// The first entry of a backup of an encrypted world: the world's key file, so
// the secret or the recovery code that opens the world opens the backup. Its
// "backup.json" and media entries are then encrypted with the data key
// (file_cipher.h); the checksums of the manifest are those of the stored bytes.
inline constexpr char16_t keysEntry[] = u"keys";
inline constexpr char16_t mediaPrefix[] = u"media/";
inline constexpr char16_t fileSuffix[] = u".kfxbackup";

// The 23 tables of a backup in order: a parent table always comes before the
// tables that reference it. The ranking history is not part of a backup.
[[nodiscard]] const QStringList& tableOrder();

// "backup.json" holds the whole journal as text; a larger one is no backup of
// this program and is not read.
inline constexpr qint64 maxBackupJsonSize = qint64(1) << 30;
// How many values a JSON text of a backup may hold. A value costs far more
// memory once parsed than as text (an empty object in three bytes takes
// about 80), so the parser refuses a text beyond this while it reads it,
// before it builds more: a hostile text costs no more memory than an honest
// one at the limit (about 400 MB). Four million values hold a journal of
// about 40,000 persons with their events and ratings (20,000 take 2.1
// million). The export refuses a journal beyond it (or beyond the size), so
// that no backup is written that its restore would refuse.
inline constexpr qint64 maxJsonValues = 4'000'000;

// The messages of the checks, in the order the checks run.
namespace message {
[[nodiscard]] QString invalidFormat();
[[nodiscard]] QString checksumMismatch();
[[nodiscard]] QString unsupportedVersion();
[[nodiscard]] QString noReadableData();
[[nodiscard]] QString tableMissing(const QString& table);
[[nodiscard]] QString invalidRow(const QString& table);
[[nodiscard]] QString unknownColumn(const QString& table, const QString& key);
[[nodiscard]] QString forbiddenEntry(const QString& entry);
[[nodiscard]] QString tooDeep(const QString& entry);
[[nodiscard]] QString tooManyValues(const QString& entry);
[[nodiscard]] QString textTooLong(const QString& entry);
// The export's refusal of a journal beyond maxJsonValues or maxBackupJsonSize.
[[nodiscard]] QString journalTooLarge();
[[nodiscard]] QString mediaCheckMissing();
[[nodiscard]] QString overcompressedEntry(const QString& entry);
[[nodiscard]] QString overcompressedArchive();
[[nodiscard]] QString noSpaceForMedia();
[[nodiscard]] QString mediaDamaged();
[[nodiscard]] QString secretNeeded();
[[nodiscard]] QString wrongSecret();
[[nodiscard]] QString plainMediaInEncryptedWorld();
} // namespace message

// What encrypts a backup: the key file of the world and its data key.
struct Sealing {
    crypto::KeyFile keyFile;
    std::shared_ptr<const crypto::SecretKey> key;
};

// A backup file that passed every check.
struct ReadBackup {
    int backupVersion = 0;
    nlohmann::json content;    // "backup.json"; data holds every one of the 23 tables
    QStringList mediaEntries;  // names of the media entries, in archive order
    // The data key of an encrypted backup; its media were unpacked as stored,
    // encrypted with it. nullptr for a plain backup.
    std::shared_ptr<const crypto::SecretKey> key;
};

// The key file of a backup of an encrypted world; nothing for a plain one.
// Throws StoreError for a file that is no readable archive or a damaged key
// entry.
[[nodiscard]] std::optional<crypto::KeyFile> keyFileOf(const QString& path);

// Reads and verifies a backup file; the first failing check throws StoreError
// with its message. checkRecords, when given, runs once the tables passed
// their checks, before the media are read. When mediaTarget is given, every
// media entry is written below that folder while it is hashed, so a restore reads the archive once; the caller removes the folder
// when the check fails. Touches nothing else. An encrypted backup opens with
// knownKey when its key file wraps that key (a backup of the open world, with
// no derivation), else with its secret: without one it fails with
// message::secretNeeded(), with a wrong one with message::wrongSecret(),
// before anything else of it is read.
[[nodiscard]] ReadBackup readBackup(const QString& path, const QString& mediaTarget = {},
                                    const std::function<void(const ReadBackup&)>& checkRecords = {},
                                    const std::optional<AppDatabase::BackupSecret>& secret = {},
                                    const std::shared_ptr<const crypto::SecretKey>& knownKey = nullptr);

// inspectBackup's summary; every value of data must be an array.
[[nodiscard]] AppDatabase::BackupInfo summarize(const ReadBackup& backup);

// The file a backup is written to: the destination path, or a generated name
// ("auto_" or "kfx_" + milliseconds since 1970) in the backups folder.
[[nodiscard]] QString targetPath(const AppDatabase::BackupTarget& target, const QString& dataFolder, TimePoint at);

// The file part of an export: the archive of the given "backup.json" text and
// every file below the data folder's media folder. Touches no database, so it
// runs on any thread. Creates the backups folder and the target's folder.
// progress, when given, hears the share written so far (0 to 1).
// With sealing, the backup is encrypted (keysEntry); every media file must
// then be encrypted already, as an encrypted world's are (else StoreError
// message::plainMediaInEncryptedWorld(), and no file is written).
void writeBackupFile(const QByteArray& json, const QString& dataFolder, const QString& target, TimePoint at,
                     const std::function<void(double)>& progress = {}, const Sealing* sealing = nullptr);

// The manifest of an archive: the checksum of its stored "backup.json" and
// the size and checksum of every media entry as stored.
[[nodiscard]] QByteArray manifestJson(const QString& dataChecksum, const std::deque<zipfile::WrittenFile>& media);

// Encrypts every backup in the folder that is not encrypted yet with the
// world's key, each file replaced whole (crypto/wiping.h): its records and
// media re-packed encrypted into a copy beside it, the copy read back
// completely, then the plain file overwritten and the copy renamed over it.
// The copy keeps the file's name and modification time. Only ciphertext is
// written on the way. A file that is no readable backup is left as it is;
// the names of those are returned.
[[nodiscard]] QStringList sealPlainBackups(const QString& backupsFolder, const Sealing& sealing);

// Finishes what a kill left of sealPlainBackups() in the folder: a copy that
// was read back is put in place, anything before that is removed.
void finishSealing(const QString& backupsFolder);

// "schemaVersion" of a "backup.json" object: 0 when missing; a whole number
// from 1 to the current version otherwise, else StoreError
// (message::unsupportedVersion).
[[nodiscard]] int schemaVersionOf(const nlohmann::json& content);

} // namespace flirtdex::backup
