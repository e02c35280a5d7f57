// The backup reader and the restore: any file, inspected as the backup screen
// and the command line inspect a backup before a restore, then restored into
// a journal. The two must agree: a file the inspection accepts restores, with
// the records and pictures it counted; a file it refuses is refused by the
// restore too, which leaves the journal as it was.
//
// Random bytes rarely get past the archive's checksums, so the mutator works
// on the backup's structure: it changes the records, a picture, the entry
// names or the entries themselves, or plants hostile JSON (deep nesting, huge
// arrays and texts, which the archive's compression keeps small), and then
// writes the manifest with matching checksums. Now and then it changes the
// manifest itself and leaves it so.
#include "data/app_database.h"
#include "data/backup/backup_format.h"
#include "data/backup/zip_archive.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

struct Entry {
    QString name;
    QByteArray bytes;
};

QTemporaryDir& scratch()
{
    static QTemporaryDir folder;
    return folder;
}

// The entries of an archive; nothing when it is none the reader opens.
std::optional<QList<Entry>> readArchive(const std::uint8_t* data, std::size_t size)
{
    const QString path = scratch().path() + u"/read.zip"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    try {
        flirtdex::zipfile::ZipReader reader(path);
        QList<Entry> entries;
        for (const auto& info : reader.entries())
            entries.append({info.name, reader.readAll(info, 64 << 20, u"damaged"_s)});
        return entries;
    } catch (const flirtdex::StoreError&) {
        return std::nullopt;
    }
}

QByteArray writeArchive(const QList<Entry>& entries)
{
    const QString path = scratch().path() + u"/written.zip"_s;
    try {
        flirtdex::zipfile::ZipWriter writer(path, 1714581005);
        for (const Entry& entry : entries)
            writer.addBytes(entry.name, entry.bytes);
        writer.close();
    } catch (const flirtdex::StoreError&) {
        return {};  // a name the writer refuses
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The manifest the program writes for these entries.
QByteArray manifestFor(const QList<Entry>& entries)
{
    QJsonArray media;
    QString records;
    for (const Entry& entry : entries) {
        if (entry.name == u"backup.json"_s)
            records = flirtdex::zipfile::Sha256::of(entry.bytes);
        else if (entry.name.startsWith(u"media/"_s))
            media.append(QJsonObject{{u"path"_s, entry.name},
                                     {u"size"_s, entry.bytes.size()},
                                     {u"checksum"_s, flirtdex::zipfile::Sha256::of(entry.bytes)}});
    }
    return QJsonDocument(QJsonObject{{u"checksum"_s, records}, {u"algorithm"_s, u"SHA-256"_s}, {u"media"_s, media}})
        .toJson(QJsonDocument::Compact);
}

// Bytes changed by libFuzzer's own mutations, up to maxSize.
void mutateBytes(QByteArray& bytes, std::size_t maxSize)
{
    const auto size = std::size_t(bytes.size());
    const std::size_t limit = std::max(size, maxSize);
    bytes.resize(qsizetype(limit));
    const std::size_t length = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, limit);
    bytes.resize(qsizetype(length));
}

// JSON that costs memory or stack far beyond its compressed size.
QByteArray hostileJson(std::mt19937& random)
{
    const int count = 1 << (10 + random() % 13);  // 1,024 to 4 million
    switch (random() % 4) {
    case 0:
        return QByteArray(count, '[') + QByteArray(count, ']');
    case 1:
        return '[' + QByteArray("{},").repeated(count) + "{}]";
    case 2:
        return '"' + QByteArray(count * 8, 'x') + '"';
    default:
        return QByteArray("{\"a\":").repeated(count) + "1" + QByteArray(count, '}');
    }
}

void mutateRecords(QByteArray& records, std::mt19937& random, std::size_t maxSize)
{
    if (random() % 4 != 0) {
        mutateBytes(records, std::max<std::size_t>(maxSize, std::size_t(records.size()) + 64));
        return;
    }
    // A value of the data replaced by hostile JSON.
    const qsizetype at = records.isEmpty() ? 0 : qsizetype(random() % std::size_t(records.size()));
    const qsizetype value = records.indexOf(':', at);
    const qsizetype end = value < 0 ? -1 : records.indexOf(',', value);
    const QByteArray hostile = hostileJson(random);
    if (value < 0 || end < 0)
        records = hostile;
    else
        records.replace(value + 1, end - value - 1, hostile);
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::mt19937 random(seed);
    std::optional<QList<Entry>> entries = readArchive(data, size);
    if (!entries || entries->isEmpty() || random() % 16 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    QList<Entry>& list = *entries;
    const auto pick = [&] { return qsizetype(random() % std::size_t(list.size())); };
    bool keepManifest = false;
    switch (random() % 8) {
    case 0:
    case 1:
    case 2: {
        const auto records = std::find_if(list.begin(), list.end(),
                                          [](const Entry& entry) { return entry.name == u"backup.json"_s; });
        mutateRecords(records != list.end() ? records->bytes : list[pick()].bytes, random, 4096);
        break;
    }
    case 3:
        mutateBytes(list[pick()].bytes, 4096);
        break;
    case 4: {  // an entry's name
        Entry& entry = list[pick()];
        QByteArray name = entry.name.toUtf8();
        mutateBytes(name, 256);
        entry.name = QString::fromUtf8(name);
        break;
    }
    case 5:  // an entry more or less, or twice
        if (random() % 2 && list.size() > 1)
            list.removeAt(pick());
        else
            list.insert(pick(), random() % 2 ? list[pick()] : Entry{u"media/x"_s + QString::number(random() % 100), "x"});
        break;
    case 6:
        list.move(pick(), pick());
        break;
    default: {  // the manifest itself, left as it is
        const auto manifest = std::find_if(list.begin(), list.end(),
                                           [](const Entry& entry) { return entry.name == u"manifest.json"_s; });
        if (manifest != list.end())
            mutateBytes(manifest->bytes, 4096);
        keepManifest = true;
        break;
    }
    }
    if (!keepManifest) {
        const QByteArray manifest = manifestFor(list);
        for (Entry& entry : list) {
            if (entry.name == u"manifest.json"_s)
                entry.bytes = manifest;
        }
    }
    const QByteArray archive = writeArchive(list);
    if (archive.isEmpty() || std::size_t(archive.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, archive.constData(), std::size_t(archive.size()));
    return std::size_t(archive.size());
}

namespace {

// What the user sees of a journal: the rows of every table of a backup and
// the files of the media folder.
struct Journal {
    qint64 records = 0;
    QStringList media;
    bool operator==(const Journal&) const = default;
};

Journal journalOf(flirtdex::AppDatabase& database, const QString& mediaFolder)
{
    Journal journal;
    for (const QString& table : flirtdex::backup::tableOrder())
        journal.records += flirtdex::sql::scalarInt(
            database.db(), (u"SELECT count(*) FROM "_s + flirtdex::sql::quoted(table)).toUtf8().constData());
    QDirIterator files(mediaFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        journal.media << files.next().mid(mediaFolder.size());
    journal.media.sort();
    return journal;
}

[[noreturn]] void disagree(const char* what, const QString& detail)
{
    std::fprintf(stderr, "inspect and restore disagree: %s (%s)\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static flirtdex::AppDatabase database(folder.path());
    static const QString path = folder.path() + u"/input.kfxbackup"_s;
    static const QString mediaFolder = folder.path() + u"/portable_data/media"_s;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    std::optional<flirtdex::AppDatabase::BackupInfo> info;
    QString refusal;
    try {
        info = database.inspectBackup(path);
    } catch (const flirtdex::StoreError& error) {
        refusal = error.message();
    }
    const Journal before = journalOf(database, mediaFolder);
    try {
        database.restoreBackup(path);
    } catch (const flirtdex::StoreError& error) {
        if (info)
            disagree("the restore refused a file the inspection accepted", error.message() + u" / "_s + error.detail());
        if (journalOf(database, mediaFolder) != before)
            disagree("a refused restore changed the journal", error.message());
        return 0;
    }
    // The safety backups of the restores would pile up.
    QDir(folder.path() + u"/portable_data/backups"_s).removeRecursively();
    if (!info)
        disagree("the restore took a file the inspection refused", refusal);
    // The restored world is opened as every world is, which completes
    // catalogues a backup left empty (default statuses, tags, questions): it
    // holds at least the inspected records, and exactly the inspected pictures.
    const Journal after = journalOf(database, mediaFolder);
    if (after.records < info->recordCount || after.media.size() != info->mediaCount)
        disagree("the restored journal is not the inspected one",
                 QString::number(after.records) + u" records, "_s + QString::number(after.media.size())
                     + u" pictures restored; "_s + QString::number(info->recordCount) + u", "_s
                     + QString::number(info->mediaCount) + u" inspected"_s);
    return 0;
}
