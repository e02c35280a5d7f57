// Encryption at rest of the normal world: opening with the data key, and
// turning the encryption on and off in place.
//
// Which state the world is in is told by the database file: a plain SQLite
// header is a plain world, anything else with a key file beside it an
// encrypted one. Each
// conversion writes the converted copy beside the file and flushes it, puts
// the key file in place (encrypting) or leaves it (decrypting), then renames
// the copy over the file in one step. A kill before the rename leaves the old
// file; a kill after it the new one. The opening then removes what no longer
// belongs to the file: the copy, and a key file beside a plain file.
//
// The pictures follow the file, each one replaced whole: encrypted after the
// rename (an unlock finishes what a kill left), decrypted before it. Reading
// takes either form, so a kill never leaves a picture that cannot be shown.
#include "data/app_database.h"
#include "data/backup/backup_format.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/wiping.h"
#include "data/store/data_folder.h"
#include "data/store/page_cipher.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "platform/file_lock.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QWriteLocker>

#include <filesystem>
#include <utility>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The converted copy while a conversion runs.
QString copyPathFor(const QString& databasePath)
{
    return databasePath + u".converting"_s;
}

QString normalDatabasePath(const QString& programFolder)
{
    return platform::joinPath(platform::joinPath(programFolder, QString::fromUtf16(datafolder::folderName)),
                              QString::fromUtf16(datafolder::normalDatabase));
}

void removeFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw FileSystemError(u"Die Datei „"_s + path + u"“ konnte nicht entfernt werden."_s);
}

// Every picture of the media folder that is not in the wanted form yet,
// converted in place; each file is replaced whole. A plain picture's bytes
// are overwritten before its encrypted form takes its place.
void convertPictures(const QString& mediaFolder, const crypto::SecretKey& key, bool encrypt)
{
    crypto::wiping::finish(mediaFolder);
    const QFileInfoList files = QDir(mediaFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        const QString path = file.filePath();
        if (crypto::filecipher::isEncryptedFile(path) == encrypt)
            continue;
        if (encrypt) {
            const QString sealed = path + QString::fromUtf16(crypto::wiping::sealedSuffix);
            crypto::filecipher::encryptFile(key, path, sealed);
            crypto::wiping::replace(sealed, path);
        } else {
            crypto::filecipher::decryptFile(key, path, path);
        }
    }
}

QString backupsFolderOf(const QString& programFolder)
{
    return platform::joinPath(platform::joinPath(programFolder, QString::fromUtf16(datafolder::folderName)),
                              QString::fromUtf16(datafolder::backupsFolder));
}

// Beside the database, but not named after it: it holds nothing of the
// journal, and a locked window may keep it open.
QString journalLockPath(const QString& databasePath)
{
    return platform::joinPath(QFileInfo(databasePath).absolutePath(), u"flirtdex.lock"_s);
}

} // namespace

class AppDatabase::JournalAlone {
public:
    explicit JournalAlone(AppDatabase& database) : _lock(lockOf(database))
    {
        if (!_lock.takeAlone())
            throw StoreError(u"Das Journal ist noch in einem anderen Programm geöffnet. Schließe es, bevor du die PIN-Sperre einrichtest oder entfernst."_s);
    }
    ~JournalAlone() { _lock.backToShared(); }
    JournalAlone(const JournalAlone&) = delete;
    JournalAlone& operator=(const JournalAlone&) = delete;

private:
    // Only the open normal world, which shares the lock, is ever converted.
    static platform::SharedFileLock& lockOf(AppDatabase& database)
    {
        if (database._demoMode)
            throw StoreError(u"Die Demo-Welt bleibt unverschlüsselt."_s);
        if (database._readOnly)
            throw StoreError(u"Die Datenbank lässt sich nur lesen."_s);
        if (!database._journalLock)
            throw StoreError(u"Das Journal ist nicht geöffnet."_s);
        return *database._journalLock;
    }

    platform::SharedFileLock& _lock;
};

void AppDatabase::shareJournal()
{
    if (!_journalLock)
        _journalLock = std::make_unique<platform::SharedFileLock>(journalLockPath(normalDatabasePath(_programFolder)));
    if (!_journalLock->share())
        throw StoreError(u"Das Journal wird gerade von einem anderen Programm verschlüsselt oder entschlüsselt. Versuche es gleich noch einmal."_s);
}

bool AppDatabase::isEncrypted() const
{
    // Without its key file an encrypted file can never be read again: such a
    // file, like any other that is no plain database, counts as damaged.
    return !pagecipher::isPlainFile(normalDatabasePath(_programFolder)) && QFileInfo::exists(keyFilePath());
}

QString AppDatabase::keyFilePath() const
{
    return crypto::KeyFile::pathFor(normalDatabasePath(_programFolder));
}

void AppDatabase::useDataKey(crypto::SecretKey key)
{
    _worldKey->unlock(crypto::KeyFile::read(keyFilePath()), std::move(key));
    encryptPictures();
    if (std::exchange(_changesHeld, false))
        notifyChanged(std::exchange(_heldTopics, {}));
    _plainBackupsLeft = encryptBackups();
}

QString AppDatabase::mediaFolderPath() const
{
    return platform::joinPath(platform::joinPath(_programFolder, QString::fromUtf16(datafolder::folderName)),
                              QString::fromUtf16(datafolder::mediaFolder));
}

void AppDatabase::encryptPictures() const
{
    if (const std::shared_ptr<const crypto::SecretKey> key = _worldKey->key())
        convertPictures(mediaFolderPath(), *key, true);
}

QString AppDatabase::plainBackupsNotice() const
{
    if (_plainBackupsLeft.isEmpty())
        return {};
    return u"Diese Dateien im Backup-Ordner sind keine lesbaren Backups und wurden nicht verschlüsselt: "_s
           + _plainBackupsLeft.join(u", "_s) + u"."_s;
}

QStringList AppDatabase::encryptBackups() const
{
    const std::unique_ptr<backup::Sealing> sealing = backupSealing();
    if (!sealing)
        return {};
    return backup::sealPlainBackups(backupsFolderOf(_programFolder), *sealing);
}

bool AppDatabase::hasDataKey() const
{
    return _worldKey->key() != nullptr;
}

void AppDatabase::keyConnection(sqlite3* handle) const
{
    // The file decides: a plain file is read plain, whatever key is known.
    if (_demoMode || !isEncrypted())
        return;
    const std::shared_ptr<const crypto::SecretKey> key = _worldKey->key();
    if (!key || key->isEmpty())
        return;
    QMutexLocker lock(&_keyLock);
    key->withRawKeyLiteral([&](const char* text, int length) { pagecipher::useKey(handle, text, length); });
}

void AppDatabase::clearUnfinishedConversion() const
{
    const QString path = normalDatabasePath(_programFolder);
    removeFile(copyPathFor(path));
    removeFile(copyPathFor(path) + u"-journal"_s);
    // Only beside a plain file that exists: a missing file may have been
    // moved away with its key file still needed.
    const QFileInfo file(path);
    if (file.isFile() && file.size() > 0 && pagecipher::isPlainFile(path))
        removeFile(keyFilePath());
    // Replacements a kill cut short: an encrypted picture or backup waiting
    // beside its plain form takes its place.
    crypto::wiping::finish(mediaFolderPath());
    backup::finishSealing(backupsFolderOf(_programFolder));
}

void AppDatabase::convertWorld(const crypto::SecretKey* key, const std::function<void()>& afterBackup,
                               const std::function<void()>& beforeSwap)
{
    // The safety net: a backup that was read back completely.
    const QString backupPath = exportBackup(BackupTarget{true, {}});
    (void)inspectBackup(backupPath);
    afterBackup();

    waitForBackgroundReads();
    QWriteLocker switching(&_switchLock);
    const QString path = databasePath();
    const QString copy = copyPathFor(path);
    removeFile(copy);
    // The file itself holds every committed change before it is copied.
    sql::exec(db(), "PRAGMA wal_checkpoint(TRUNCATE)");
    if (key)
        key->withRawKeyLiteral([&](const char* text, int length) { pagecipher::exportCopy(db(), copy, text, length); });
    else
        pagecipher::exportCopy(db(), copy, nullptr, 0);
    const QString folder = QFileInfo(path).absolutePath();
    if (!platform::syncFolder(folder)) {
        removeFile(copy);
        throw FileSystemError(u"Der Datenordner „"_s + folder + u"“ konnte nicht auf den Datenträger geschrieben werden."_s);
    }
    try {
        beforeSwap();
    } catch (...) {
        removeFile(copy);
        throw;
    }
    closeHandle();
    // The log is empty after the checkpoint; a log of the old file beside the
    // new one would be read into it.
    for (const QString& suffix : {u"-wal"_s, u"-shm"_s})
        removeFile(path + suffix);
    std::error_code error;
    std::filesystem::rename(platform::fsPath(copy), platform::fsPath(path), error);
    if (error)
        throw FileSystemError(u"Die umgeschriebene Datenbank konnte nicht an ihren Platz gelegt werden."_s,
                              QString::fromStdString(error.message()));
    (void)platform::syncFolder(folder);
}

void AppDatabase::encryptWorld(const QString& secret, const QString& recoveryCode)
{
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile keyFile = crypto::KeyFile::create(key, secret, recoveryCode);
    encryptWorld(std::move(key), keyFile);
}

void AppDatabase::encryptWorld(crypto::SecretKey key, const crypto::KeyFile& keyFile)
{
    encryptWorldFile(std::move(key), keyFile);
    (void)finishEncryption();
}

void AppDatabase::encryptWorldFile(crypto::SecretKey key, const crypto::KeyFile& keyFile)
{
    if (isEncrypted())
        throw StoreError(u"Diese Welt ist bereits verschlüsselt."_s);
    if (!keyFile.fits(key))
        throw StoreError(crypto::message::keyMismatch());
    (void)db();
    auto alone = std::make_shared<JournalAlone>(*this);
    // The key file is in place before the encrypted file is: an encrypted
    // file is never without its key file.
    convertWorld(&key, [] {}, [&] { keyFile.write(keyFilePath()); });
    _worldKey->unlock(keyFile, std::move(key));
    // The check of older versions would let a copy of the file be tried
    // against every PIN; the key file's slots replace it. Inside the
    // encrypted file its rows are overwritten (secure delete).
    sql::Transaction transaction(db());
    sql::Statement remove(db(), "DELETE FROM settings WHERE key IN (?, ?)");
    remove.bind(1, keys::pinHash).bind(2, keys::pinSalt).run();
    transaction.commit();
    // Until the pictures and backups are done, no other program opens the
    // world: it would find them half converted.
    _conversionAlone = std::move(alone);
    notifyChanged(allTopics);
}

QString AppDatabase::finishEncryption()
{
    // Let go of the lock between programs however this ends.
    const std::shared_ptr<JournalAlone> alone = std::move(_conversionAlone);
    encryptPictures();
    // The backups written before, the safety backup of this conversion
    // among them, would hold the journal in the clear.
    _plainBackupsLeft = encryptBackups();
    return plainBackupsNotice();
}

void AppDatabase::rewrapSecret(const QString& secret)
{
    const std::shared_ptr<const crypto::SecretKey> key = _worldKey->key();
    if (!key || key->isEmpty() || !isEncrypted())
        throw StoreError(u"Diese Welt ist nicht verschlüsselt."_s);
    crypto::KeyFile keyFile = crypto::KeyFile::read(keyFilePath());
    keyFile.rewrap(crypto::Slot::Secret, *key, secret);
    keyFile.write(keyFilePath());
    // Backups from now on carry the new slot.
    _worldKey->unlock(keyFile, crypto::SecretKey::fromBytes(key->data()));
}

void AppDatabase::decryptWorld()
{
    if (!isEncrypted())
        throw StoreError(u"Diese Welt ist nicht verschlüsselt."_s);
    (void)db();
    const JournalAlone alone(*this);
    // The pictures after the backup (which takes them encrypted) and before
    // the rename: until then the world is encrypted, and its key reads both
    // forms; an unlock after a kill encrypts them again.
    convertWorld(
        nullptr,
        [this] {
            if (const std::shared_ptr<const crypto::SecretKey> key = _worldKey->key())
                convertPictures(mediaFolderPath(), *key, false);
        },
        [] {});
    _worldKey->clear();
    // The key file last: a plain file beside it is the finished state, and
    // the opening removes it when a kill came first.
    removeFile(keyFilePath());
    (void)platform::syncFolder(QFileInfo(keyFilePath()).absolutePath());
    (void)db();
    notifyChanged(allTopics);
}

} // namespace flirtdex
