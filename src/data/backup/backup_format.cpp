// Reading and verifying backup files. Every check runs before anything outside
// the optional media target is touched, in the order the messages below list.
#include "data/backup/backup_format.h"
#include "data/crypto/file_cipher.h"

#include "data/store/schema_catalog.h"
#include "data/backup/zip_archive.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <exception>
#include <istream>
#include <streambuf>
#include <filesystem>
#include <limits>

namespace flirtdex::backup {

using namespace Qt::StringLiterals;
using Json = nlohmann::json;

namespace {

constexpr qint64 maxManifestSize = qint64(64) << 20;

// Deflate shrinks a run of equal bytes about a thousand times; the program's
// own entries (JSON text with random identifiers, pictures) shrink far less.
// An entry, or an archive, that inflates beyond this ratio is a compression
// bomb and is refused before any of it is inflated. Below the allowance any
// ratio is fine: small entries of repeated bytes are honest and cost nothing.
constexpr qint64 maxCompressionRatio = 100;
constexpr qint64 compressionAllowance = qint64(16) << 20;

// What a parsed JSON text may hold besides its values (maxJsonValues): the
// program's own "backup.json" nests four levels (file, data, table, row).
constexpr int maxJsonDepth = 8;
constexpr std::size_t maxJsonText = std::size_t(4) << 20;

// Builds the parsed value under the limits above. The events go on to the
// library's own builder; the first one beyond a limit ends the parsing with
// its message. (The parser's callback cannot serve: its builder searches the
// whole enclosing array after every object, which takes minutes for a large
// table.)
class LimitedBuilder {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

    LimitedBuilder(Json& result, QString entry)
        : _builder(result, false)
        , _entry(std::move(entry))
    {
    }

    [[nodiscard]] const QString& refusal() const { return _refusal; }
    [[nodiscard]] bool failed() const { return !_refusal.isEmpty() || _builder.is_errored(); }

    bool null() { return counted() && _builder.null(); }
    bool boolean(bool value) { return counted() && _builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return counted() && _builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return counted() && _builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text)
    {
        return counted() && _builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return counted() && fits(value) && _builder.string(value); }
    bool binary(Json::binary_t& value) { return counted() && _builder.binary(value); }
    bool key(Json::string_t& value) { return fits(value) && _builder.key(value); }
    bool start_object(std::size_t size) { return opened() && _builder.start_object(size); }
    bool end_object()
    {
        --_depth;
        return _builder.end_object();
    }
    bool start_array(std::size_t size) { return opened() && _builder.start_array(size); }
    bool end_array()
    {
        --_depth;
        return _builder.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        return _builder.parse_error(position, token, error);
    }

private:
    bool refuse(QString message)
    {
        _refusal = std::move(message);
        return false;
    }
    bool counted() { return ++_values <= maxJsonValues || refuse(message::tooManyValues(_entry)); }
    bool fits(const Json::string_t& text)
    {
        return text.size() <= maxJsonText || refuse(message::textTooLong(_entry));
    }
    bool opened()
    {
        if (_depth >= maxJsonDepth)
            return refuse(message::tooDeep(_entry));
        ++_depth;
        return counted();
    }

    Builder _builder;
    QString _entry;
    QString _refusal;
    qint64 _values = 0;
    int _depth = 0;
};

// Parses a JSON text under the limits above. A text beyond them, or one that
// is no JSON, gives a discarded value; refusal then names the limit, or is
// empty for a text that is no JSON.
template <typename Input>
Json parseLimited(Input&& input, const QString& entry, QString& refusal)
{
    Json result;
    LimitedBuilder builder(result, entry);
    (void)Json::sax_parse(std::forward<Input>(input), &builder);
    refusal = builder.refusal();
    return builder.failed() ? Json(Json::value_t::discarded) : std::move(result);
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    return a > std::numeric_limits<qint64>::max() - b ? std::numeric_limits<qint64>::max() : a + b;
}

bool inflatesTooFar(qint64 inflated, qint64 compressed)
{
    return inflated > compressionAllowance && inflated / maxCompressionRatio > compressed;
}

// The declared sizes against what the file can hold: every entry against its
// compressed bytes, all entries together against the file's size. The reading
// never goes beyond a declared size, so these bound everything read.
void checkCompression(const zipfile::ZipReader& reader, qint64 fileSize)
{
    qint64 total = 0;
    for (const zipfile::EntryInfo& entry : reader.entries()) {
        if (inflatesTooFar(entry.size, entry.compressedSize))
            throw StoreError(message::overcompressedEntry(entry.name));
        total = saturatingAdd(total, entry.size);
    }
    if (inflatesTooFar(total, fileSize))
        throw StoreError(message::overcompressedArchive());
}

// A media entry "media/a/b" makes "media/a" a folder: an entry "media/a"
// could then not be written, so the file that is also a folder is refused.
void checkFilesAreNoFolders(const QStringList& names, const QSet<QString>& nameSet)
{
    const qsizetype prefix = QStringView(mediaPrefix).size();
    for (const QString& name : names) {
        for (qsizetype slash = name.indexOf(u'/', prefix); slash >= 0; slash = name.indexOf(u'/', slash + 1)) {
            const QString parent = name.left(slash);
            if (nameSet.contains(parent))
                throw StoreError(message::forbiddenEntry(parent));
        }
    }
}

// The media are written only when the target's disk holds all of them.
void checkFreeSpace(const QList<const zipfile::EntryInfo*>& media, const QString& target)
{
    qint64 needed = 0;
    for (const zipfile::EntryInfo* entry : media)
        needed = saturatingAdd(needed, entry->size);
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(platform::fsPath(target), error);
    if (!error && std::uintmax_t(needed) > space.available)
        throw StoreError(message::noSpaceForMedia());
}

const QStringList& tablesOlderBackupsMayLack()
{
    static const QStringList tables = {u"interview_questions"_s, u"interview_answers"_s, u"activity_log"_s,
                                       u"store_purchases"_s,     u"personal_insiders"_s, u"negative_events"_s};
    return tables;
}

QString toQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The longest name of a file or folder the file systems take, in bytes, and
// the longest path below the media folder: with the data folder's own path it
// stays far within the longest path a file may be opened by (4,096 bytes).
constexpr qsizetype maxMediaPartBytes = 255;
constexpr qsizetype maxMediaPathBytes = 1024;

// A media entry that must not be unpacked: a link, a name that could leave
// the media folder once written, or one the restore could not write (a part
// "." or "", a name too long). The program never writes such names; an
// archive holding one is damaged or hostile. The inspection refuses what the
// restore cannot write, so that it passes exactly what the restore restores.
bool isForbiddenMediaName(const zipfile::EntryInfo& entry)
{
    if (entry.isLink)
        return true;
    const QString rest = entry.name.mid(QStringView(mediaPrefix).size());
    if (rest.isEmpty() || rest.startsWith(u'/') || rest.contains(u'\\') || rest.toUtf8().size() > maxMediaPathBytes)
        return true;
    for (const QString& part : rest.split(u'/')) {
        if (part.isEmpty() || part == u"."_s || part == u".."_s || part.toUtf8().size() > maxMediaPartBytes)
            return true;
        if (part.size() >= 2 && part.at(1) == u':' && part.at(0).isLetter() && part.at(0).unicode() < 128)
            return true;
    }
    return false;
}

// Every row of the restored tables must be an object whose keys are columns of
// that table in the current schema and whose values are plain values: keys
// become column names of a statement, so nothing else may pass.
void checkRows(const Json& data)
{
    for (const QString& table : tableOrder()) {
        const schema::Table* columns = schema::findTable(table);
        for (const Json& row : data.at(table.toStdString())) {
            if (!row.is_object())
                throw StoreError(message::invalidRow(table));
            for (auto it = row.begin(); it != row.end(); ++it) {
                const QString key = toQString(it.key());
                if (!schema::hasColumn(*columns, key))
                    throw StoreError(message::unknownColumn(table, key));
                if (it.value().is_structured())
                    throw StoreError(message::invalidRow(table));
            }
        }
    }
}

// The plain text of an encrypted entry as a stream, decrypted a chunk at a
// time while the parser reads it, so the text is never whole in memory. A
// failed decryption ends the stream; failure() holds it for the caller (the
// parser's stream would only see its end).
class DecryptingBuffer : public std::streambuf {
public:
    DecryptingBuffer(std::istream& source, const crypto::SecretKey& key, zipfile::Utf8Check& utf8)
        : _source(source), _decryptor(key), _utf8(utf8)
    {
    }
    [[nodiscard]] std::exception_ptr failure() const { return _failure; }

protected:
    int_type underflow() override
    {
        try {
            while (_plain.isEmpty() && !_done) {
                _source.read(_piece.data(), _piece.size());
                const auto read = _source.gcount();
                if (read > 0) {
                    _plain = _decryptor.push(QByteArrayView(_piece.constData(), qsizetype(read)));
                } else {
                    _plain = _decryptor.finish();
                    _done = true;
                }
            }
        } catch (...) {
            _failure = std::current_exception();
            _done = true;
            _plain.clear();
        }
        if (_plain.isEmpty())
            return traits_type::eof();
        _utf8.add(_plain.constData(), _plain.size());
        _current = std::exchange(_plain, {});
        setg(_current.data(), _current.data(), _current.data() + _current.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::istream& _source;
    crypto::filecipher::Decryptor _decryptor;
    zipfile::Utf8Check& _utf8;
    QByteArray _piece{crypto::filecipher::chunkSize, Qt::Uninitialized};
    QByteArray _plain;
    QByteArray _current;
    bool _done = false;
    std::exception_ptr _failure;
};

// A key file has a few hundred bytes.
constexpr qint64 keyEntryLimit = 4096;

// The data key of an encrypted backup, opened with the secret.
std::shared_ptr<const crypto::SecretKey> openKeys(zipfile::ZipReader& reader, const zipfile::EntryInfo& entry,
                                                  const std::optional<AppDatabase::BackupSecret>& secret,
                                                  const std::shared_ptr<const crypto::SecretKey>& knownKey)
{
    const QByteArray bytes = reader.readAll(entry, keyEntryLimit, message::invalidFormat());
    const crypto::KeyFile keys = crypto::KeyFile::fromBytes(bytes);
    if (knownKey && keys.fits(*knownKey))
        return knownKey;
    if (!secret)
        throw StoreError(message::secretNeeded());
    std::optional<crypto::SecretKey> key = keys.unlock(secret->slot, secret->text);
    if (!key)
        throw StoreError(message::wrongSecret());
    return std::make_shared<const crypto::SecretKey>(std::move(*key));
}

// Writes one media entry below the target folder while the reader hashes it.
QString extractEntry(zipfile::ZipReader& reader, const zipfile::EntryInfo& entry, const QString& targetFolder)
{
    QString path = targetFolder;
    for (const QString& part : entry.name.mid(QStringView(mediaPrefix).size()).split(u'/'))
        path = platform::joinPath(path, part);
    const QString parent = path.left(path.size() - platform::fileName(path).size() - 1);
    QFile file(path);
    if (!QDir().mkpath(parent) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw StoreError(u"Die Mediendatei „"_s + entry.name + u"“ konnte nicht geschrieben werden."_s);
    const QString hash = reader.stream(
        entry,
        [&](const char* data, qint64 size) {
            if (file.write(data, size) != size)
                throw StoreError(u"Die Mediendatei „"_s + entry.name + u"“ konnte nicht geschrieben werden: "_s
                                 + file.errorString());
        },
        message::mediaDamaged());
    if (!file.flush())
        throw StoreError(u"Die Mediendatei „"_s + entry.name + u"“ konnte nicht geschrieben werden: "_s
                         + file.errorString());
    return hash;
}

} // namespace

const QStringList& tableOrder()
{
    static const QStringList tables = {
        u"settings"_s,          u"statuses"_s,          u"tags"_s,           u"persons"_s,
        u"person_tags"_s,       u"rating_categories"_s, u"ratings"_s,        u"event_types"_s,
        u"events"_s,            u"flirtdex_categories"_s, u"flirtdex_entries"_s, u"achievements"_s,
        u"custom_fields"_s,     u"custom_field_values"_s, u"saved_filters"_s, u"event_tags"_s,
        u"flirtdex_tags"_s,     u"interview_questions"_s, u"interview_answers"_s, u"activity_log"_s,
        u"store_purchases"_s,   u"personal_insiders"_s, u"negative_events"_s};
    return tables;
}

namespace message {
QString invalidFormat() { return u"Ungültiges Backupformat."_s; }
QString checksumMismatch() { return u"Die Backup-Prüfsumme stimmt nicht."_s; }
QString unsupportedVersion() { return u"Diese Backup-Version wird nicht unterstützt."_s; }
QString noReadableData() { return u"Die Sicherung enthält keine lesbaren Daten."_s; }
QString tableMissing(const QString& table) { return u"Die Tabelle „"_s + table + u"“ fehlt im Backup."_s; }
QString invalidRow(const QString& table)
{
    return u"Die Tabelle „"_s + table + u"“ im Backup enthält eine ungültige Zeile."_s;
}
QString unknownColumn(const QString& table, const QString& key)
{
    return u"Die Tabelle „"_s + table + u"“ im Backup enthält die unbekannte Spalte „"_s + key + u"“."_s;
}
QString forbiddenEntry(const QString& entry)
{
    return u"Das Backup enthält den unzulässigen Eintrag „"_s + entry + u"“."_s;
}
QString tooDeep(const QString& entry)
{
    return u"Der Eintrag „"_s + entry + u"“ im Backup ist tiefer als 8 Ebenen verschachtelt und wird nicht gelesen."_s;
}
QString tooManyValues(const QString& entry)
{
    return u"Der Eintrag „"_s + entry + u"“ im Backup enthält mehr als 4.000.000 Werte und wird nicht gelesen."_s;
}
QString journalTooLarge()
{
    return u"Das Journal enthält mehr als 4.000.000 Werte oder 1 GB Text; ein Backup davon ließe sich nicht "
           u"wiederherstellen und wird nicht geschrieben. Der Export in offene Formate (CSV, vCard) geht weiter."_s;
}
QString textTooLong(const QString& entry)
{
    return u"Der Eintrag „"_s + entry + u"“ im Backup enthält einen Text von mehr als 4 MB und wird nicht gelesen."_s;
}
QString mediaCheckMissing() { return u"Die Medienprüfung fehlt im Backup."_s; }
QString overcompressedEntry(const QString& entry)
{
    return u"Der Eintrag „"_s + entry + u"“ im Backup entpackt sich zu mehr Daten, als eine Sicherung enthalten kann."_s;
}
QString overcompressedArchive()
{
    return u"Das Backup entpackt sich zu mehr Daten, als eine Sicherung dieser Größe enthalten kann."_s;
}
QString noSpaceForMedia()
{
    return u"Auf dem Datenträger ist nicht genug Platz für die Mediendateien des Backups."_s;
}
QString mediaDamaged() { return u"Eine Mediendatei im Backup ist beschädigt."_s; }
QString secretNeeded()
{
    return u"Dieses Backup ist verschlüsselt und öffnet sich nur mit der PIN oder dem Wiederherstellungscode."_s;
}
QString wrongSecret() { return u"PIN ist nicht korrekt."_s; }
QString plainMediaInEncryptedWorld()
{
    return u"Eine Mediendatei des verschlüsselten Journals ist nicht verschlüsselt; das Backup wurde nicht geschrieben."_s;
}
} // namespace message

std::optional<crypto::KeyFile> keyFileOf(const QString& path)
{
    zipfile::ZipReader reader(path);
    const zipfile::EntryInfo* keys = reader.find(QString::fromUtf16(keysEntry));
    if (!keys || keys->isFolder)
        return std::nullopt;
    return crypto::KeyFile::fromBytes(reader.readAll(*keys, keyEntryLimit, message::invalidFormat()));
}

ReadBackup readBackup(const QString& path, const QString& mediaTarget,
                      const std::function<void(const ReadBackup&)>& checkRecords,
                      const std::optional<AppDatabase::BackupSecret>& secret,
                      const std::shared_ptr<const crypto::SecretKey>& knownKey)
{
    zipfile::ZipReader reader(path);
    checkCompression(reader, QFileInfo(path).size());
    ReadBackup result;
    if (const zipfile::EntryInfo* keys = reader.find(QString::fromUtf16(keysEntry)); keys && !keys->isFolder)
        result.key = openKeys(reader, *keys, secret, knownKey);

    const zipfile::EntryInfo* backupEntryInfo = reader.find(QString::fromUtf16(backupEntry));
    if (!backupEntryInfo || backupEntryInfo->isFolder || backupEntryInfo->size > maxBackupJsonSize)
        throw StoreError(message::invalidFormat());

    const zipfile::EntryInfo* manifestEntryInfo = reader.find(QString::fromUtf16(manifestEntry));
    if (!manifestEntryInfo || manifestEntryInfo->isFolder)
        throw StoreError(message::invalidFormat());
    const QByteArray manifestBytes = reader.readAll(*manifestEntryInfo, maxManifestSize, message::invalidFormat());
    QString refusal;
    const Json manifest = parseLimited(manifestBytes.toStdString(), QString::fromUtf16(manifestEntry), refusal);
    if (!refusal.isEmpty())
        throw StoreError(refusal);

    // "backup.json" is read once: hashed, checked as UTF-8 and parsed while it
    // streams by, so its text is never held in memory. Its checks still
    // decide in their order below.
    zipfile::Utf8Check utf8;
    std::exception_ptr decryptionFailure;
    const QString backupChecksum = reader.read(
        *backupEntryInfo,
        [&](const char* data, qint64 size) {
            if (!result.key)
                utf8.add(data, size);
        },
        [&](std::istream& text) {
            if (!result.key) {
                result.content = parseLimited(text, QString::fromUtf16(backupEntry), refusal);
                return;
            }
            DecryptingBuffer buffer(text, *result.key, utf8);
            std::istream plain(&buffer);
            result.content = parseLimited(plain, QString::fromUtf16(backupEntry), refusal);
            decryptionFailure = buffer.failure();
        },
        message::invalidFormat());
    if (!utf8.valid() || manifest.is_discarded() || !manifest.is_object())
        throw StoreError(message::invalidFormat());

    const auto checksum = manifest.find("checksum");
    if (checksum == manifest.end() || !checksum->is_string()
        || toQString(checksum->get<std::string>()) != backupChecksum)
        throw StoreError(message::checksumMismatch());

    if (decryptionFailure)
        throw StoreError(message::invalidFormat());
    if (!refusal.isEmpty())
        throw StoreError(refusal);
    if (result.content.is_discarded() || !result.content.is_object())
        throw StoreError(message::invalidFormat());
    Json& content = result.content;
    const auto version = content.find("backupVersion");
    result.backupVersion = (version != content.end() && version->is_number()) ? int(version->get<double>()) : 0;
    if (version != content.end() && version->is_number() && version->get<double>() != result.backupVersion)
        result.backupVersion = 0;
    if (result.backupVersion != 1 && result.backupVersion != 2)
        throw StoreError(message::unsupportedVersion());

    const auto data = content.find("data");
    if (data == content.end() || !data->is_object())
        throw StoreError(message::noReadableData());
    const int schema = schemaVersionOf(content);
    for (const QString& table : tableOrder()) {
        const std::string key = table.toStdString();
        if (!data->contains(key) && schema < schema::currentVersion && tablesOlderBackupsMayLack().contains(table))
            (*data)[key] = Json::array();
        if (!data->contains(key) || !data->at(key).is_array())
            throw StoreError(message::tableMissing(table));
    }
    checkRows(*data);
    if (checkRecords)
        checkRecords(result);

    // A version 2 file lists every media file it holds; an entry it does not
    // list was never checked and is refused.
    const auto listed = manifest.find("media");
    const bool listedIsArray = listed != manifest.end() && listed->is_array();
    QSet<QString> listedNames;
    if (result.backupVersion >= 2 && listedIsArray) {
        for (const Json& item : *listed) {
            const auto itemPath = item.is_object() ? item.find("path") : item.end();
            if (item.is_object() && itemPath != item.end() && itemPath->is_string())
                listedNames.insert(toQString(itemPath->get<std::string>()));
        }
    }
    QList<const zipfile::EntryInfo*> media;
    QSet<QString> mediaNames;
    for (const zipfile::EntryInfo& entry : reader.entries()) {
        if (entry.isFolder || !entry.name.startsWith(QStringView(mediaPrefix)))
            continue;
        if (isForbiddenMediaName(entry) || mediaNames.contains(entry.name)
            || (result.backupVersion >= 2 && listedIsArray && !listedNames.contains(entry.name)))
            throw StoreError(message::forbiddenEntry(entry.name));
        mediaNames.insert(entry.name);
        media.append(&entry);
        result.mediaEntries.append(entry.name);
    }
    checkFilesAreNoFolders(result.mediaEntries, mediaNames);

    if (result.backupVersion >= 2 && !listedIsArray)
        throw StoreError(message::mediaCheckMissing());

    // Hashes of the entries read so far: a restore reads every media entry once
    // while unpacking it; an inspection reads only the entries the manifest lists.
    QHash<QString, QString> hashes;
    if (!mediaTarget.isEmpty()) {
        checkFreeSpace(media, mediaTarget);
        for (const zipfile::EntryInfo* entry : media)
            hashes.insert(entry->name, extractEntry(reader, *entry, mediaTarget));
    }
    if (result.backupVersion == 1)
        return result;  // version 1 files carry no media checksums

    for (const Json& item : *listed) {
        const auto itemPath = item.is_object() ? item.find("path") : item.end();
        const auto itemChecksum = item.is_object() ? item.find("checksum") : item.end();
        if (!item.is_object() || itemPath == item.end() || !itemPath->is_string() || itemChecksum == item.end()
            || !itemChecksum->is_string())
            throw StoreError(message::mediaDamaged());
        const QString name = toQString(itemPath->get<std::string>());
        const zipfile::EntryInfo* entry = reader.find(name);
        if (!entry)
            throw StoreError(message::mediaDamaged());
        auto known = hashes.constFind(name);
        if (known == hashes.constEnd())
            known = hashes.insert(name, reader.stream(*entry, [](const char*, qint64) {}, message::mediaDamaged()));
        if (*known != toQString(itemChecksum->get<std::string>()))
            throw StoreError(message::mediaDamaged());
    }
    return result;
}

int schemaVersionOf(const nlohmann::json& content)
{
    const auto version = content.find("schemaVersion");
    if (version == content.end())
        return 0;
    // A whole number of a schema this program knows; 13.0 is one, "13" is not.
    if (version->is_number()) {
        const double value = version->get<double>();
        if (value >= 1 && value <= schema::currentVersion && value == std::floor(value))
            return int(value);
    }
    throw StoreError(message::unsupportedVersion());
}

AppDatabase::BackupInfo summarize(const ReadBackup& backup)
{
    AppDatabase::BackupInfo info;
    const Json& content = backup.content;
    if (const auto created = content.find("createdAt"); created != content.end() && created->is_string()) {
        const QString text = toQString(created->get<std::string>());
        TimePoint at;
        if (parseTimestamp(text, at)) {
            info.createdAt = at;
        } else if (const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs); parsed.isValid()) {
            info.createdAt = TimePoint(std::chrono::milliseconds(parsed.toMSecsSinceEpoch()));
        }
    }
    info.schemaVersion = schemaVersionOf(content);
    for (const auto& [table, rows] : content.at("data").items()) {
        if (!rows.is_array())
            throw StoreError(message::noReadableData());
        info.recordCount += qint64(rows.size());
    }
    info.mediaCount = backup.mediaEntries.size();
    return info;
}

} // namespace flirtdex::backup
