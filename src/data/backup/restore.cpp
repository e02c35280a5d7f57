// Inspecting and restoring backup files. A restore changes nothing until the
// whole file is verified (its tables loaded into a database in memory, as the
// inspection does) and its media are unpacked beside the media folder and on
// the disk; the tables are replaced in one transaction, and only after its
// commit are the media folders swapped by renaming, under a journal that the
// next opening finishes (media_swap.h).
#include "data/app_database.h"
#include "data/backup/backup_format.h"
#include "data/backup/media_swap.h"
#include "data/crypto/file_cipher.h"
#include "data/store/data_folder.h"
#include "data/store/pin_lock.h"
#include "data/store/schema_catalog.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "platform/platform.h"

#include <QDirIterator>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

namespace flirtdex {

using namespace Qt::StringLiterals;
using Json = nlohmann::json;

struct AppDatabase::PreparedRestore {
    backup::ReadBackup backup;
    QString dataFolder;
    std::unique_ptr<QLockFile> lock;       // held until the swap is done; keeps other processes' openings out
    std::unique_ptr<QTemporaryDir> media;  // the new media folder until it is swapped in; removed otherwise
};

namespace {

QString mediaFolderOf(const QString& dataFolder)
{
    return platform::joinPath(dataFolder, QString::fromUtf16(datafolder::mediaFolder));
}

QVariant toVariant(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case Json::value_t::number_integer: return QVariant(qint64(value.get<std::int64_t>()));
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<qint64>::max()) ? QVariant(qint64(number))
                                                                            : QVariant(double(number));
    }
    case Json::value_t::number_float: return QVariant(value.get<double>());
    case Json::value_t::boolean: return QVariant(qint64(value.get<bool>() ? 1 : 0));
    default: return {};
    }
}

// A picture path of any computer, pointed at this data folder's media folder
// when the backup holds that file directly under "media/"; otherwise no picture.
QVariant repointedPicture(const QVariant& stored, const QSet<QString>& mediaNames, const QString& mediaFolder)
{
    if (stored.typeId() != QMetaType::QString)
        return stored;
    static const QRegularExpression separators(u"[\\\\/]"_s);
    const QString name = stored.toString().split(separators).last();
    if (!mediaNames.contains(QString::fromUtf16(backup::mediaPrefix) + name))
        return {};
    return platform::joinPath(mediaFolder, name);
}

// Inserts every row of one table, one prepared statement per set of keys.
// Column names come from the schema list; the check of the file made sure
// every key is one of them.
void insertRows(sqlite3* db, const schema::Table& table, const Json& rows, const QSet<QString>& mediaNames,
                const QString& mediaFolder)
{
    QHash<QString, std::shared_ptr<sql::Statement>> statements;
    const bool persons = table.name == u"persons"_s;
    for (const Json& row : rows) {
        QStringList columns;
        QVariantList values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            const QString& column = table.columns.at(table.columns.indexOf(key));
            columns.append(column);
            QVariant value = toVariant(it.value());
            if (persons && column == u"profile_image"_s)
                value = repointedPicture(value, mediaNames, mediaFolder);
            values.append(value);
        }
        const QString signature = columns.join(u',');
        auto& statement = statements[signature];
        if (!statement) {
            QString text = u"INSERT INTO "_s + sql::quoted(table.name);
            if (columns.isEmpty()) {
                text += u" DEFAULT VALUES"_s;
            } else {
                QStringList quoted;
                for (const QString& column : columns)
                    quoted.append(sql::quoted(column));
                text += u" ("_s + quoted.join(u',') + u") VALUES ("_s
                        + QStringList(columns.size(), u"?"_s).join(u',') + u')';
            }
            statement = std::make_shared<sql::Statement>(db, text);
        }
        statement->reset();
        statement->bindAll(values).run();
    }
}

// Errors of a row the schema refuses: a broken or duplicate key, a missing
// value, a value of the wrong kind.
bool isRowError(sqlite3* db)
{
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

// The columns of the table's primary key. SQLite lets NULL into a key that is
// not an INTEGER PRIMARY KEY, so the program's rule that every row has its key
// is checked after the rows are in.
QStringList keyColumns(sqlite3* db, const QString& table)
{
    sql::Statement info(db, u"PRAGMA table_info("_s + sql::quoted(table) + u')');
    QStringList columns;
    while (info.step()) {
        if (info.int64(5) > 0)
            columns.append(info.text(1));
    }
    return columns;
}

bool hasRowWithoutKey(sqlite3* db, const QString& table)
{
    const QStringList columns = keyColumns(db, table);
    if (columns.isEmpty())
        return false;
    QStringList tests;
    for (const QString& column : columns)
        tests.append(sql::quoted(column) + u" IS NULL"_s);
    sql::Statement missing(db, u"SELECT 1 FROM "_s + sql::quoted(table) + u" WHERE "_s + tests.join(u" OR "_s)
                                   + u" LIMIT 1"_s);
    return missing.step();
}

// Inserts every table of the backup in table order, into empty tables. A row
// that the schema refuses, or one without its key, fails with the German
// message of an invalid row of its table.
void insertTables(sqlite3* db, const Json& data, const QSet<QString>& mediaNames, const QString& mediaFolder)
{
    for (const QString& table : backup::tableOrder()) {
        try {
            insertRows(db, *schema::findTable(table), data.at(table.toStdString()), mediaNames, mediaFolder);
        } catch (const StoreError&) {
            if (isRowError(db))
                throw StoreError(backup::message::invalidRow(table));
            throw;
        }
        if (hasRowWithoutKey(db, table))
            throw StoreError(backup::message::invalidRow(table));
    }
}

} // namespace

void AppDatabase::verifyRecords(const backup::ReadBackup& backup)
{
    sqlite3* memory = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close_v2(memory); });
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw StoreError(u"Die Prüfdatenbank konnte nicht angelegt werden."_s);
    sql::exec(memory, "PRAGMA foreign_keys = ON");
    createSchema(memory);
    sql::Transaction transaction(memory);
    insertTables(memory, backup.content.at("data"), {}, QString());
    // The lock travels with the backup and replaces the world's own: one that
    // no PIN can open would lock the user out of the restored journal.
    const auto setting = [&](const QString& key) -> std::optional<QString> {
        sql::Statement value(memory, "SELECT value FROM settings WHERE key=?");
        value.bind(1, key);
        if (!value.step())
            return std::nullopt;
        return value.text(0);
    };
    if (!pinlock::isCheckable(setting(keys::pinHash), setting(keys::pinSalt)))
        throw StoreError(
            u"Die PIN-Sperre im Backup ist beschädigt: Nach der Wiederherstellung ließe sich die Welt mit keiner PIN mehr öffnen."_s);
}

AppDatabase::BackupInfo AppDatabase::inspectBackup(const QString& path, const std::optional<BackupSecret>& secret) const
{
    return backup::summarize(backup::readBackup(path, {}, &verifyRecords, secret, _worldKey->key()));
}

QFuture<AppDatabase::BackupInfo> AppDatabase::inspectBackupAsync(const QString& path,
                                                                 const std::optional<BackupSecret>& secret) const
{
    return QtConcurrent::run([path, secret, key = _worldKey->key()] {
        return backup::summarize(backup::readBackup(path, {}, &verifyRecords, secret, key));
    });
}

bool AppDatabase::isEncryptedBackup(const QString& path)
{
    return backup::keyFileOf(path).has_value();
}

bool AppDatabase::backupNeedsSecret(const QString& path) const
{
    try {
        const std::optional<crypto::KeyFile> keys = backup::keyFileOf(path);
        const std::shared_ptr<const crypto::SecretKey> key = _worldKey->key();
        return keys && !(key && keys->fits(*key));
    } catch (const StoreError&) {
        return false;
    }
}

namespace {

// Gives the unpacked media the form of the world they go into: encrypted
// with its key, or plain. Each file is replaced in one rename; a failure
// leaves the prepared folder to be removed with the rest.
void convertMedia(const QString& folder, const crypto::SecretKey* backupKey, const crypto::SecretKey* worldKey)
{
    if (!backupKey && !worldKey)
        return;
    // The manifest's checksums are in the clear; the seals are what proves
    // an encrypted picture unchanged, so even one kept as it is gets opened.
    const bool sameKey = backupKey && worldKey && backupKey->sameAs(*worldKey);
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (sameKey)
            crypto::filecipher::verifyFile(*worldKey, file);
        else if (backupKey && worldKey)
            crypto::filecipher::reencryptFile(*backupKey, *worldKey, file, file);
        else if (backupKey)
            crypto::filecipher::decryptFile(*backupKey, file, file);
        else
            crypto::filecipher::encryptFile(*worldKey, file, file);
    }
}

} // namespace

std::shared_ptr<AppDatabase::PreparedRestore> AppDatabase::prepareRestore(
    const QString& path, const QString& dataFolder, const std::optional<BackupSecret>& secret,
    const std::shared_ptr<const crypto::SecretKey>& worldKey, bool worldEncrypted)
{
    if (worldEncrypted && !worldKey)
        throw StoreError(u"Das Journal ist gesperrt."_s);
    auto prepared = std::make_shared<PreparedRestore>();
    prepared->dataFolder = dataFolder;
    prepared->lock = backup::lockMediaSwap(dataFolder);
    prepared->media = std::make_unique<QTemporaryDir>(
        platform::joinPath(dataFolder, QString::fromUtf16(backup::preparedMediaPrefix) + u"XXXXXX"_s));
    if (!prepared->media->isValid())
        throw StoreError(u"Der Ordner für die Mediendateien konnte nicht angelegt werden: "_s
                         + prepared->media->errorString());
    prepared->backup = backup::readBackup(path, prepared->media->path(), &verifyRecords, secret, worldKey);
    try {
        convertMedia(prepared->media->path(), prepared->backup.key.get(), worldKey.get());
    } catch (const StoreError& error) {
        // A seal that does not open is a damaged backup; a full disk says so itself.
        if (error.message() == crypto::filecipher::damagedMessage())
            throw StoreError(backup::message::mediaDamaged());
        throw;
    }
    // On the disk before the journal can name them and the old media go.
    if (!platform::syncTree(prepared->media->path()))
        throw StoreError(u"Die Mediendateien konnten nicht auf den Datenträger geschrieben werden."_s);
    return prepared;
}

void AppDatabase::commitRestore(PreparedRestore& prepared)
{
    sqlite3* handle = db();
    const QString mediaFolder = mediaFolderOf(prepared.dataFolder);
    const QSet<QString> mediaNames(prepared.backup.mediaEntries.cbegin(), prepared.backup.mediaEntries.cend());
    const backup::MediaSwap swap{platform::fileName(databasePath()), newId(),
                                 platform::fileName(prepared.media->path()),
                                 QString::fromUtf16(backup::oldMediaPrefix) + newId()};
    try {
        // A journal that failed halfway (written, but not flushed) goes with
        // the rest: nothing has been replaced yet.
        backup::writeJournal(prepared.dataFolder, swap);
        sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
        // Children first. The ranking history is not in the backup: emptied
        // at once, because the deletion of each person would otherwise look
        // for its rows in the whole history (a restore took 74 s instead of
        // 5 s with a year of 2,000 persons' places).
        sql::exec(handle, "DELETE FROM ranking_snapshots");
        const QStringList& tables = backup::tableOrder();
        for (auto table = tables.crbegin(); table != tables.crend(); ++table)
            sql::exec(handle, u"DELETE FROM "_s + sql::quoted(*table));
        insertTables(handle, prepared.backup.content.at("data"), mediaNames, mediaFolder);
        // With the tables: tells a later opening that this swap must be finished.
        sql::Statement token(handle, "INSERT OR REPLACE INTO settings(key,value) VALUES(?,?)");
        token.bind(1, keys::mediaSwapToken).bind(2, swap.token).run();
        transaction.commit();
    } catch (...) {
        backup::abandonSwap(prepared.dataFolder);
        throw;
    }
    // From here the prepared folder belongs to the swap, also when this run
    // cannot finish it: the next opening does.
    prepared.media->setAutoRemove(false);
    std::exception_ptr failure;
    try {
        seedInterviewQuestions(handle);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        backup::finishSwap(prepared.dataFolder, swap, [&] {
            sql::Statement remove(handle, "DELETE FROM settings WHERE key=?");
            remove.bind(1, keys::mediaSwapToken).run();
        });
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    notifyChanged(allTopics);  // the tables were replaced in any case
    if (failure)
        std::rethrow_exception(failure);
}

void AppDatabase::restoreBackup(const QString& path, const std::optional<BackupSecret>& secret)
{
    (void)db();
    const QString dataFolder = storageRoot();
    const std::shared_ptr<PreparedRestore> prepared =
        prepareRestore(path, dataFolder, secret, _worldKey->key(), _worldKey->isEncrypted());
    (void)exportBackup();  // the safety backup; without it nothing is replaced
    commitRestore(*prepared);
}

QFuture<void> AppDatabase::restoreBackupAsync(const QString& path, const std::optional<BackupSecret>& secret)
{
    try {
        (void)db();
        const QString dataFolder = storageRoot();
        const TimePoint at = now();
        const QString safetyPath = backup::targetPath(BackupTarget{}, dataFolder, at);
        // Everything runs on the worker, through a read-write connection of
        // its own, with world switches held off: reading the safety backup's
        // records, checking and unpacking the file, and the commit, which
        // replaces every table of a large journal in seconds.
        std::shared_ptr<const backup::Sealing> sealing = backupSealing();
        std::shared_ptr<const crypto::SecretKey> worldKey = _worldKey->key();
        const bool worldEncrypted = _worldKey->isEncrypted();
        beginBackgroundRead();
        return QtConcurrent::run([this, path, secret, dataFolder, safetyPath, at, sealing, worldKey, worldEncrypted] {
            const BackgroundRead writing(*this, BackgroundRead::Access::Write);
            const QByteArray safetyJson = backupJson(at);
            const std::shared_ptr<PreparedRestore> prepared =
                prepareRestore(path, dataFolder, secret, worldKey, worldEncrypted);
            backup::writeBackupFile(safetyJson, dataFolder, safetyPath, at, {}, sealing.get());
            commitRestore(*prepared);
        });
    } catch (const StoreError& error) {
        return QtFuture::makeExceptionalFuture(error);
    }
}

} // namespace flirtdex
