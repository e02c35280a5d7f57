// Writing backup files: the data as JSON text, the media folder file by file,
// and the manifest with the checksums of both.
#include "data/app_database.h"
#include "data/backup/backup_format.h"
#include "data/crypto/file_cipher.h"
#include "data/store/data_folder.h"
#include "data/store/schema_catalog.h"
#include "data/store/sqlite_wrap.h"
#include "data/backup/zip_archive.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace flirtdex {

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

// Exports the database tables and the media folder into one archive, and prunes old automatic
// backups afterwards. The synchronous and the asynchronous export follow the same path: take one
// time stamp, turn the tables into JSON text, settle the target path, then write the archive with
// that text, the media and a manifest of checksums. The text has to exist before the archive is
// begun, because its hash goes into the manifest. Pruning comes last, so it follows a finished
// archive. Failures travel as StoreError, which the asynchronous path hands over through its
// future.
constexpr int keptAutomaticBackups = 10;

// JSON string escaping as the compact form of the format: quote, backslash and
// control characters escaped, everything else as its UTF-8 bytes.
void appendString(QByteArray& out, const QByteArray& utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the "below
        // 0x20" test, so the comparison needs the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendString(QByteArray& out, const QString& text)
{
    appendString(out, text.toUtf8());
}

// A REAL keeps a fraction or exponent in its text so it reads back as a real.
void appendReal(QByteArray& out, double value)
{
    // JSON has no notation for infinity or NaN, so these become null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale. It writes no terminating zero, hence the explicit length below.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    const QByteArray text(buffer, int(end - buffer));
    out += text;
    // 3.0 comes out as "3" and becomes "3.0"; 0.5 and 1e+30 already show they are reals and stay
    // as they are.
    if (!text.contains('.') && !text.contains('e'))
        out += ".0";
}

void appendValue(QByteArray& out, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: out += "null"; break;
    case QMetaType::LongLong: out += QByteArray::number(value.toLongLong()); break;
    case QMetaType::Double: appendReal(out, value.toDouble()); break;
    // Decoding to QString first replaces invalid sequences, so the output stays valid UTF-8;
    // readBackup rejects the whole file otherwise.
    case QMetaType::QByteArray: appendString(out, QString::fromUtf8(value.toByteArray())); break;
    default: appendString(out, value.toString()); break;
    }
}

QString backupsFolder(const QString& dataFolder)
{
    return platform::joinPath(dataFolder, QString::fromUtf16(datafolder::backupsFolder));
}

} // namespace

QString backup::targetPath(const AppDatabase::BackupTarget& target, const QString& dataFolder, TimePoint at)
{
    // An explicit destination wins even for an automatic backup; the prefix then plays no part.
    if (!target.destinationPath.isEmpty())
        return target.destinationPath;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // An automatic backup taken 1700000000000 ms after the epoch is named
    // "auto_1700000000000.kfxbackup". applyRetention matches this prefix and suffix, so they have
    // to change together.
    return platform::joinPath(backupsFolder(dataFolder), (target.automatic ? u"auto_"_s : u"kfx_"_s)
                                                             + QString::number(millis)
                                                             + QString::fromUtf16(backup::fileSuffix));
}

namespace {

struct MediaFile {
    QString relative;  // "/" between folder names
    QString path;
};

// Walks a folder recursively, following links; a folder reached twice (a link
// back to a parent) is walked once. Sorted, so equal folders give equal files.
void listMedia(const fs::path& folder, const QString& prefix, std::set<fs::path>& seen, QList<MediaFile>& out)
{
    std::error_code error;
    // The canonical path resolves links, so two routes to one folder compare equal. A folder whose
    // path cannot be resolved is skipped silently, whereas one that resolves but cannot be listed
    // throws below.
    if (!seen.insert(fs::canonical(folder, error)).second || error)
        return;
    std::vector<fs::directory_entry> entries;
    // Entries are collected first, so the directory is closed again before the recursion opens the
    // next one.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    if (error)
        throw StoreError(u"Der Medienordner konnte nicht gelesen werden: "_s + platform::fromFsPath(folder));
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        QString name = platform::fromFsPath(entry.path().filename());
        // readBackup refuses media names containing a backslash, so a file called "a\b" is stored
        // as "a/b"; the path used for reading it keeps the real name.
        name.replace(u'\\', u'/');
        // A link without a target is neither folder nor regular file here and is left out.
        const fs::file_status status = entry.status(error);  // follows links
        if (fs::is_directory(status))
            listMedia(entry.path(), prefix + name + u'/', seen, out);
        else if (fs::is_regular_file(status))
            out.append({prefix + name, platform::fromFsPath(entry.path())});
    }
}

void createFolder(const QString& path)
{
    // mkpath also succeeds when the folder already exists, so repeated exports pass.
    if (!QDir().mkpath(path))
        throw StoreError(u"Der Ordner „"_s + path + u"“ konnte nicht angelegt werden."_s);
}

} // namespace

QByteArray backup::manifestJson(const QString& dataChecksum, const std::deque<zipfile::WrittenFile>& media)
{
    QByteArray out = "{\"checksum\":";
    appendString(out, dataChecksum);
    out += ",\"algorithm\":\"SHA-256\",\"media\":[";
    bool first = true;
    for (const zipfile::WrittenFile& file : media) {
        out += first ? "{\"path\":" : ",{\"path\":";
        first = false;
        appendString(out, file.entryName);
        out += ",\"size\":" + QByteArray::number(file.size) + ",\"checksum\":";
        appendString(out, file.sha256);
        out += '}';
    }
    out += "]}";
    return out;
}

void backup::writeBackupFile(const QByteArray& json, const QString& dataFolder, const QString& target, TimePoint at,
                             const std::function<void(double)>& progress, const Sealing* sealing)
{
    QList<MediaFile> media;
    const QString mediaFolder = platform::joinPath(dataFolder, QString::fromUtf16(datafolder::mediaFolder));
    if (QFileInfo(mediaFolder).isDir()) {
        std::set<fs::path> seen;
        listMedia(platform::fsPath(mediaFolder), QString(), seen, media);
    }
    // An encrypted world's pictures go into its backup as they lie on the
    // disk, encrypted with the data key; a plain one among them would leak.
    if (sealing) {
        for (const MediaFile& file : media) {
            if (!crypto::filecipher::isEncryptedFile(file.path))
                throw StoreError(message::plainMediaInEncryptedWorld());
        }
    }
    // The backups folder is made with the first backup wherever it goes; a
    // backup to another disk must not fail for want of room beside the journal.
    (void)QDir().mkpath(backupsFolder(dataFolder));
    createFolder(QFileInfo(target).absolutePath());

    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    zipfile::ZipWriter writer(target, std::time_t(seconds));
    QByteArray stored = json;
    if (sealing) {
        writer.addBytes(QString::fromUtf16(backup::keysEntry), sealing->keyFile.toBytes());
        crypto::filecipher::Encryptor encryptor(*sealing->key);
        stored = encryptor.push(json);
        stored += encryptor.finish();
    }
    const QString checksum = zipfile::Sha256::of(stored);
    writer.addBytes(QString::fromUtf16(backup::backupEntry), std::move(stored));
    for (const MediaFile& file : media)
        writer.addFile(QString::fromUtf16(backup::mediaPrefix) + file.relative, file.path);
    // Built when its entry is written, after every media file was read and hashed.
    writer.addGenerated(QString::fromUtf16(backup::manifestEntry),
                        [&writer, checksum] { return manifestJson(checksum, writer.written()); });
    writer.close(progress);
}

namespace {

// Keeps the ten newest automatic backups. Only files named "auto_….kfxbackup"
// directly in the backups folder are ever deleted.
void applyRetention(const QString& folder)
{
    QFileInfoList automatic;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName().startsWith(u"auto_"_s) && file.fileName().endsWith(QStringView(backup::fileSuffix)))
            automatic.append(file);
    }
    // Newest first by modification time, not by the time in the name; the name only breaks ties.
    std::sort(automatic.begin(), automatic.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    // With 12 matches, indexes 10 and 11 are removed; with ten or fewer the loop does not run. A
    // file that cannot be deleted stays and is considered again next time.
    for (qsizetype i = keptAutomaticBackups; i < automatic.size(); ++i)
        QFile::remove(automatic.at(i).filePath());
}

} // namespace

QByteArray AppDatabase::backupJson(TimePoint createdAt)
{
    sqlite3* handle = db();
    QByteArray out = "{\"backupVersion\":" + QByteArray::number(backup::formatVersion) + ",\"createdAt\":";
    appendString(out, timestamp(createdAt));
    out += ",\"schemaVersion\":" + QByteArray::number(schema::currentVersion) + ",\"data\":{";
    // One read transaction: every table is read from the same state.
    sql::Transaction snapshot(handle);
    // The values as the restore's parser counts them: the file, its three
    // fields and "data", then each table's array and each row with its fields.
    qint64 values = 5;
    bool firstTable = true;
    for (const QString& table : backup::tableOrder()) {
        if (!firstTable)
            out += ',';
        firstTable = false;
        appendString(out, table);
        out += ":[";
        sql::Statement rows(handle, u"SELECT * FROM "_s + sql::quoted(table));
        // Only the columns this version knows: a file of a newer version may
        // hold more, and a backup must restore in the program that wrote it.
        const schema::Table& known = *schema::findTable(table);
        QList<QByteArray> keys;
        QList<int> columns;
        for (int column = 0; column < rows.columnCount(); ++column) {
            if (!schema::hasColumn(known, rows.columnName(column)))
                continue;
            QByteArray key;
            appendString(key, rows.columnName(column));
            keys.append(key + ':');
            columns.append(column);
        }
        bool firstRow = true;
        ++values;
        while (rows.step()) {
            values += 1 + keys.size();
            if (values > backup::maxJsonValues || out.size() > backup::maxBackupJsonSize)
                throw StoreError(backup::message::journalTooLarge());
            out += firstRow ? "{" : ",{";
            firstRow = false;
            for (qsizetype index = 0; index < keys.size(); ++index) {
                if (index > 0)
                    out += ',';
                out += keys.at(index);
                appendValue(out, rows.value(columns.at(index)));
            }
            out += '}';
        }
        out += ']';
    }
    snapshot.commit();
    out += "}}";
    if (out.size() > backup::maxBackupJsonSize)
        throw StoreError(backup::message::journalTooLarge());
    return out;
}

QString AppDatabase::exportBackup()
{
    return exportBackup(BackupTarget{});
}

std::unique_ptr<backup::Sealing> AppDatabase::backupSealing() const
{
    std::optional<crypto::KeyFile> keyFile = _worldKey->keyFile();
    if (!keyFile)
        return nullptr;
    std::shared_ptr<const crypto::SecretKey> key = _worldKey->key();
    if (!key)
        throw StoreError(u"Das Journal ist gesperrt."_s);
    return std::make_unique<backup::Sealing>(backup::Sealing{std::move(*keyFile), std::move(key)});
}

QString AppDatabase::exportBackup(const BackupTarget& target)
{
    const TimePoint at = now();
    const std::unique_ptr<backup::Sealing> sealing = backupSealing();
    const QByteArray json = backupJson(at);
    const QString dataFolder = storageRoot();
    const QString path = backup::targetPath(target, dataFolder, at);
    backup::writeBackupFile(json, dataFolder, path, at, {}, sealing.get());
    if (target.automatic)
        applyRetention(backupsFolder(dataFolder));
    return path;
}

QFuture<QString> AppDatabase::exportBackupAsync(const BackupTarget& target)
{
    try {
        (void)db();
        const TimePoint at = now();
        const QString dataFolder = storageRoot();
        const QString path = backup::targetPath(target, dataFolder, at);
        const bool automatic = target.automatic;
        std::shared_ptr<const backup::Sealing> sealing = backupSealing();
        // The records are read on the worker too, through a read connection of
        // its own: a large journal takes a second to read.
        beginBackgroundRead();
        return QtConcurrent::run([this, dataFolder, path, at, automatic, sealing](QPromise<QString>& promise) {
            QByteArray json;
            {
                const BackgroundRead reading(*this);
                json = backupJson(at);
            }
            promise.setProgressRange(0, progressSteps);
            backup::writeBackupFile(json, dataFolder, path, at, [&promise](double share) {
                promise.setProgressValue(int(std::clamp(share, 0.0, 1.0) * progressSteps));
            }, sealing.get());
            if (automatic)
                applyRetention(backupsFolder(dataFolder));
            promise.addResult(path);
        });
    } catch (const StoreError& error) {
        return QtFuture::makeExceptionalFuture<QString>(error);
    }
}

int AppDatabase::backupCount() const
{
    int count = 0;
    const QString folder = backupsFolder(storageRoot());
    // Counts automatic and manual backups alike, but only those directly in the backups folder,
    // not ones exported elsewhere. A missing folder lists nothing and gives 0.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName().endsWith(QStringView(backup::fileSuffix)))
            ++count;
    }
    return count;
}

} // namespace flirtdex
