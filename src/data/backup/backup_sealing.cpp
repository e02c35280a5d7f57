// Encrypting, in place, the backups a world wrote before its lock was set.
//
// For "X.kfxbackup" the steps leave, in turn: the scratch folder
// "X.kfxbackup.sealing" with each entry encrypted on its own, the archive
// "X.kfxbackup.part" built from them, then, once that archive was read back
// completely and flushed, "X.kfxbackup.sealed", which replaces X after X was
// overwritten (crypto/wiping.h). Only the last name counts after a kill.
#include "data/backup/backup_format.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/wiping.h"
#include "data/store/store_types.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace flirtdex::backup {

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t scratchSuffix[] = u".sealing";
constexpr char16_t partSuffix[] = u".part";

// Streams one entry of the plain archive through the encryption into a file.
void encryptEntry(zipfile::ZipReader& reader, const zipfile::EntryInfo& entry, const crypto::SecretKey& key,
                  const QString& target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileSystemError(u"Die Datei „"_s + target + u"“ konnte nicht angelegt werden."_s, out.errorString());
    crypto::filecipher::Encryptor encryptor(key);
    const auto write = [&](const QByteArray& bytes) {
        if (!bytes.isEmpty() && out.write(bytes) != bytes.size())
            throw FileSystemError(u"Die Datei „"_s + target + u"“ konnte nicht geschrieben werden."_s,
                                  out.errorString());
    };
    (void)reader.stream(
        entry, [&](const char* data, qint64 size) { write(encryptor.push(QByteArrayView(data, size))); },
        message::mediaDamaged());
    write(encryptor.finish());
    if (!platform::syncFile(out))
        throw FileSystemError(u"Die Datei „"_s + target + u"“ konnte nicht geschrieben werden."_s,
                              out.errorString());
}

// Writes the encrypted archive of the plain backup at path to target.
void writeSealed(const QString& path, const QString& target, const QString& scratch, const Sealing& sealing,
                 const QDateTime& modified)
{
    zipfile::ZipReader reader(path);
    const zipfile::EntryInfo* records = reader.find(QString::fromUtf16(backupEntry));
    if (!records)
        throw StoreError(message::invalidFormat());
    zipfile::ZipWriter writer(target, std::time_t(modified.toSecsSinceEpoch()));
    writer.addBytes(QString::fromUtf16(keysEntry), sealing.keyFile.toBytes());

    const QString recordsFile = platform::joinPath(scratch, u"records"_s);
    encryptEntry(reader, *records, *sealing.key, recordsFile);
    // Streamed in as a file, hashed on the way like the media.
    writer.addFile(QString::fromUtf16(backupEntry), recordsFile);
    int number = 0;
    for (const zipfile::EntryInfo& entry : reader.entries()) {
        if (entry.isFolder || !entry.name.startsWith(QStringView(mediaPrefix)))
            continue;
        const QString file = platform::joinPath(scratch, QString::number(number++));
        encryptEntry(reader, entry, *sealing.key, file);
        writer.addFile(entry.name, file);
    }
    // written() holds backup.json first, then the media the manifest lists.
    writer.addGenerated(QString::fromUtf16(manifestEntry), [&writer] {
        std::deque<zipfile::WrittenFile> media = writer.written();
        const QString checksum = media.front().sha256;
        media.pop_front();
        return manifestJson(checksum, media);
    });
    writer.close();
}

void sealOne(const QString& path, const Sealing& sealing)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const AppDatabase::BackupInfo before = summarize(readBackup(path));
    const QString scratch = path + QString::fromUtf16(scratchSuffix);
    const QString part = path + QString::fromUtf16(partSuffix);
    QDir(scratch).removeRecursively();
    if (!QDir().mkpath(scratch))
        throw FileSystemError(u"Der Ordner „"_s + scratch + u"“ konnte nicht angelegt werden."_s);
    try {
        writeSealed(path, part, scratch, sealing, modified);
        QDir(scratch).removeRecursively();
        // Read back as a restore reads it: the key, every record and every
        // media checksum; it must hold what the plain file held.
        const AppDatabase::BackupInfo after = summarize(readBackup(part, {}, {}, {}, sealing.key));
        if (after.recordCount != before.recordCount || after.mediaCount != before.mediaCount)
            throw StoreError(message::invalidFormat());
        QFile file(part);
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(modified, QFileDevice::FileModificationTime)
            || !platform::syncFile(file))
            throw FileSystemError(u"Die Datei „"_s + part + u"“ konnte nicht geschrieben werden."_s);
    } catch (...) {
        QDir(scratch).removeRecursively();
        QFile::remove(part);
        throw;
    }
    crypto::wiping::replace(part, path);
}

} // namespace

QStringList sealPlainBackups(const QString& backupsFolder, const Sealing& sealing)
{
    finishSealing(backupsFolder);
    QStringList refused;
    const QFileInfoList files = QDir(backupsFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!file.fileName().endsWith(QStringView(fileSuffix)))
            continue;
        try {
            if (keyFileOf(file.filePath()))
                continue;
            sealOne(file.filePath(), sealing);
        } catch (const FileSystemError&) {
            throw;
        } catch (const StoreError&) {
            refused.append(file.fileName());
        }
    }
    return refused;
}

void finishSealing(const QString& backupsFolder)
{
    const QDir folder(backupsFolder);
    for (const QFileInfo& leftover : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = leftover.fileName();
        if (leftover.isDir() && name.endsWith(QStringView(scratchSuffix)))
            QDir(leftover.filePath()).removeRecursively();
        else if (name.endsWith(QString::fromUtf16(fileSuffix) + QString::fromUtf16(partSuffix)))
            QFile::remove(leftover.filePath());
    }
    crypto::wiping::finish(backupsFolder);
}

} // namespace flirtdex::backup
