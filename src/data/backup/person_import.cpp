// Import of an old person list from a CSV file.
#include "data/backup/person_import.h"

#include "data/store/sqlite_wrap.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

#include <sqlite3.h>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Rows per transaction. Every commit waits for the disk, but a step's rows are
// also what a failure puts at stake: on a full disk they are stored again in
// smaller transactions, as many as still fit. A row lost to a crash is
// imported again by the next run: rows of names that exist are skipped.
constexpr int rowsPerTransaction = 50000;

// Bytes read from the file at a time.
constexpr qint64 blockBytes = 64 * 1024;

const QString invalidUtf8 = u"Die CSV-Datei ist kein gültiger UTF-8-Text."_s;

// Why a row was skipped or is doubtful.
namespace reasons {
const QString noName = u"Die Zeile hat keinen Namen."_s;
const QString exists = u"Ein aktives Profil mit diesem Namen gibt es schon."_s;
const QString earlierRow = u"Der Name steht schon in einer früheren Zeile."_s;
const QString openQuote = u"Ein Anführungszeichen wird nicht geschlossen."_s;
const QString unknownStatus = u"Diesen Status gibt es nicht; das Profil wird ohne Status importiert."_s;
const QString longerRow = u"Die Zeile hat mehr Zellen als die Kopfzeile."_s;
} // namespace reasons

QString unreadable(const QString& path, const QFile& file)
{
    return u"Die Datei „"_s + path + u"“ konnte nicht gelesen werden: "_s + file.errorString();
}

// Timestamps of the rows. Converting to local time reads the zone data on
// every call; the text of the whole second is reused while the second lasts
// (zone offsets change on whole seconds only).
class RowTimestamps {
public:
    explicit RowTimestamps(const AppDatabase& database) : _database(database) {}

    QString now()
    {
        const qint64 micros = _database.now().time_since_epoch().count();
        const qint64 second = micros >= 0 ? micros / 1000000 : (micros - 999999) / 1000000;
        if (second != _second) {
            _second = second;
            _prefix = timestamp(TimePoint(std::chrono::seconds(second))).left(19);
        }
        const qint64 fraction = micros - second * 1000000;
        QString text = _prefix + u'.' + QString::number(fraction / 1000).rightJustified(3, u'0');
        if (fraction % 1000 != 0)
            text += QString::number(fraction % 1000).rightJustified(3, u'0');
        return text;
    }

private:
    const AppDatabase& _database;
    qint64 _second = std::numeric_limits<qint64>::min();
    QString _prefix;
};

} // namespace

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five it leaves
// free are read as the control characters of Latin-1, as Windows does.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QString invalidUtf16 = u"Die CSV-Datei ist kein gültiger UTF-16-Text."_s;

// The encoding that the first bytes of a file show (a byte order mark, or the
// zero bytes of UTF-16 text without one), and the length of the mark. UTF-8
// where they show nothing: a file that then turns out not to be UTF-8 is read
// again as Windows-1252.
std::pair<TextEncoding, qint64> encodingOf(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    if (head.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LittleEndian, 2};
    if (head.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BigEndian, 2};
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
        evenZeros += head.at(i) == 0 ? 1 : 0;
        oddZeros += head.at(i + 1) == 0 ? 1 : 0;
    }
    const qsizetype pairs = head.size() / 2;
    if (pairs > 0 && oddZeros * 4 >= pairs && evenZeros == 0)
        return {TextEncoding::Utf16LittleEndian, 0};
    if (pairs > 0 && evenZeros * 4 >= pairs && oddZeros == 0)
        return {TextEncoding::Utf16BigEndian, 0};
    return {TextEncoding::Utf8, 0};
}

} // namespace

StoreError importedSoFar(const StoreError& failure, qsizetype imported)
{
    return StoreError(failure.message() + u' ' + QString::number(imported) + u" Profile wurden bis dahin importiert."_s,
                      failure.detail());
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return u"UTF-8"_s;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        return u"UTF-16"_s;
    case TextEncoding::Windows1252:
        return u"Windows-1252"_s;
    }
    return {};
}

// A file read as text a block at a time, after its byte order mark. A UTF-8
// block is cut after the last complete sequence; the bytes of a cut one lead
// the next block, so each block decodes on its own and a sequence cut off by
// the end of the file is an error. UTF-16 keeps a cut pair in its decoder.
class TextBlocks {
public:
    TextBlocks(QFile& file, const QString& path, TextEncoding encoding, qint64 markBytes)
        : _file(file)
        , _path(path)
        , _encoding(encoding)
        , _utf16(encoding == TextEncoding::Utf16BigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)
    {
        if (markBytes > 0)
            (void)_file.read(markBytes);
    }

    [[nodiscard]] bool atEnd() const { return _file.atEnd() && _carry.isEmpty(); }

    // Throws StoreError for bytes that are not text in the encoding or a failed read.
    QString next()
    {
        QByteArray block = _carry + _file.read(blockBytes);
        if (_file.error() != QFileDevice::NoError)
            throw StoreError(unreadable(_path, _file));
        _carry.clear();
        switch (_encoding) {
        case TextEncoding::Utf8:
            return utf8(std::move(block));
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian: {
            QString text = _utf16.decode(block);
            if (_utf16.hasError() || (_file.atEnd() && (_file.size() % 2 != 0)))
                throw StoreError(invalidUtf16);
            return text;
        }
        case TextEncoding::Windows1252: {
            QString text(block.size(), Qt::Uninitialized);
            for (qsizetype i = 0; i < block.size(); ++i) {
                const auto byte = quint8(block.at(i));
                text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(windows1252High[byte - 0x80]) : QChar(char16_t(byte));
            }
            return text;
        }
        }
        return {};
    }

private:
    QString utf8(QByteArray block)
    {
        if (!_file.atEnd()) {
            // A lead byte among the last three whose sequence is not complete.
            for (qsizetype back = 1; back <= 3 && back <= block.size(); ++back) {
                const auto byte = quint8(block.at(block.size() - back));
                if ((byte & 0xC0) == 0x80)
                    continue;  // a continuation byte
                const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                if (length > back) {
                    _carry = block.right(back);
                    block.chop(back);
                }
                break;
            }
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(block);
        if (decoder.hasError())
            throw StoreError(invalidUtf8);
        return text;
    }

    QFile& _file;
    const QString& _path;
    TextEncoding _encoding;
    QStringDecoder _utf16;
    QByteArray _carry;
};

namespace {

QString cellAt(const QStringList& row, qsizetype column)
{
    return column >= 0 && column < row.size() ? csv::trimmed(row.at(column)) : QString();
}

PersonListRow rowOf(const PersonListFile& list, const QStringList& cells, qint64 line)
{
    PersonListRow row{line, cellAt(cells, list.nameColumn), cellAt(cells, list.statusColumn),
                      cellAt(cells, list.placeColumn)};
    if (row.name.isEmpty())
        row.name = cellAt(cells, list.aliasColumn);
    return row;
}

} // namespace

namespace {

// One reading of the whole file in the encoding the list names. Throws
// StoreError, also for text not valid in that encoding.
void readOnce(PersonListFile& list)
{
    QFile file(list.path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(list.path, file));
    list.size = file.size();
    TextBlocks blocks(file, list.path, list.encoding, list.encodingBytes);
    std::optional<csv::Parser> parser;
    std::optional<QStringList> header;
    list.dataRows = 0;
    list.preview.clear();
    QList<QStringList> previewCells;
    QList<qint64> previewLines;
    const auto take = [&](QStringList&& row) {
        if (!header) {
            header = std::move(row);
            return;
        }
        ++list.dataRows;
        if (previewCells.size() < personListPreviewRows) {
            previewLines << parser->rowLine();
            previewCells << std::move(row);
        }
    };
    // The delimiter comes from the first block: the header is in it.
    while (!blocks.atEnd()) {
        const QString text = blocks.next();
        if (!parser) {
            list.delimiter = csv::detectDelimiter(text);
            parser.emplace(list.delimiter);
            parser->setLiteralQuotes(list.openQuotes);
        }
        parser->feed(text, take);
    }
    if (!parser)
        parser.emplace(list.delimiter);
    parser->finish(take);

    QStringList names;
    for (const QString& cell : header.value_or(QStringList()))
        names.append(csv::trimmed(cell).toLower());
    if (!names.contains(u"name"_s) && !names.contains(u"alias"_s))
        throw StoreError(u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s);
    list.columns = names.size();
    list.nameColumn = names.indexOf(u"name"_s);
    list.aliasColumn = names.indexOf(u"alias"_s);
    list.statusColumn = names.indexOf(u"status"_s);
    list.placeColumn = names.indexOf(u"ort"_s);
    for (qsizetype i = 0; i < previewCells.size(); ++i)
        list.preview << rowOf(list, previewCells.at(i), previewLines.at(i));
    if (parser->openQuote() >= 0) {
        list.openQuotes << parser->openQuote();
        list.openQuoteLines << parser->openQuoteLine();
    }
}

// Readings after the first that found a quote never closed. Each one costs a
// pass over the file; a file with more such quotes is refused.
constexpr int maxOpenQuotes = 20;

} // namespace

PersonListFile readPersonList(const QString& path)
{
    PersonListFile list;
    list.path = path;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError(unreadable(path, file));
        std::tie(list.encoding, list.encodingBytes) = encodingOf(file.read(4096));
    }
    // Nothing is stored unless all of the file is text. A quote that the end
    // of the file cuts off is read as a character in the next reading, so its
    // row is one row and the lines after it are rows again.
    for (;;) {
        const qsizetype openQuotes = list.openQuotes.size();
        try {
            readOnce(list);
        } catch (const StoreError& error) {
            if (error.message() != invalidUtf8 || list.encoding != TextEncoding::Utf8 || list.encodingBytes > 0)
                throw;
            list.encoding = TextEncoding::Windows1252;
            continue;
        }
        if (list.openQuotes.size() == openQuotes)
            return list;
        if (list.openQuotes.size() > maxOpenQuotes)
            throw StoreError(u"Die CSV-Datei enthält zu viele Anführungszeichen, die nicht geschlossen werden."_s);
    }
}

PersonListImport::PersonListImport(AppDatabase& database, const PersonListFile& file)
    : _database(database)
    , _demo(database.demoMode())
    , _list(file)
    , _file(file.path)
    , _parser(file.delimiter)
{
    _parser.setLiteralQuotes(_list.openQuotes);
    if (!_file.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(_list.path, _file));
    _blocks = std::make_unique<TextBlocks>(_file, _list.path, _list.encoding, _list.encodingBytes);
    fill();
    if (_readyNext < _ready.size())
        ++_readyNext;  // the header
    fill();
    // The names as the database compares them ("lower(name)=lower(?)"), kept
    // up to date while importing so each row is checked without a table scan.
    sqlite3* const handle = database.db();
    // from_file tells a name of the list from one of the journal.
    sql::exec(handle, "DROP TABLE IF EXISTS temp.import_names");
    sql::exec(handle, "CREATE TEMP TABLE import_names(name TEXT PRIMARY KEY, from_file INTEGER NOT NULL) "
                      "WITHOUT ROWID");
    sql::exec(handle, "INSERT OR IGNORE INTO temp.import_names SELECT lower(name),0 FROM persons "
                      "WHERE deleted_at IS NULL AND name IS NOT NULL");
}

PersonListImport::~PersonListImport()
{
    end();
    if (_database.isOpen())
        sqlite3_exec(_database.db(), "DROP TABLE IF EXISTS temp.import_names", nullptr, nullptr, nullptr);
}

void PersonListImport::end()
{
    if (std::exchange(_over, true))
        return;
    if (_result.imported > 0)
        _database.notifyChanged(ChangeTopic::Persons);
}

double PersonListImport::progress() const
{
    return _list.size > 0 ? std::min(1.0, double(_file.pos()) / double(_list.size)) : 1.0;
}

void PersonListImport::fill()
{
    if (_readyNext >= _ready.size()) {
        _ready.clear();
        _readyNext = 0;
    }
    const auto keep = [this](QStringList&& row) {
        _ready.append({std::move(row), _parser.rowLine(), _parser.rowHasLiteralQuote()});
    };
    while (_readyNext >= _ready.size() && !_atEnd) {
        // Fails only when the file changed after it was checked.
        _parser.feed(_blocks->next(), keep);
        if (_blocks->atEnd()) {
            _atEnd = true;
            _parser.finish(keep);
        }
    }
}

PersonListImport::Person PersonListImport::takePerson()
{
    const ReadyRow ready = std::move(_ready[_readyNext++]);
    fill();
    Person person;
    static_cast<PersonListRow&>(person) = rowOf(_list, ready.cells, ready.line);
    // Only a quote the check found open is read as a character.
    person.openQuote = ready.openQuote && _list.openQuoteLines.contains(ready.line);
    person.longer = ready.cells.size() > _list.columns;
    return person;
}

void PersonListImport::note(qint64 line, const QString& reason, bool skipped)
{
    if (_result.issues.size() < AppDatabase::CsvImportResult::maxIssues)
        _result.issues.append({line, reason, skipped});
}

void PersonListImport::insertRows(const QList<QVariantList>& rows, qsizetype from, qsizetype count)
{
    sqlite3* const handle = _database.db();
    sql::Statement insert(handle, "INSERT INTO persons(id,alias,name,location,status_id,created_at,updated_at) "
                                   "VALUES(?,?,?,?,?,?,?)");
    sql::Statement name(handle, "INSERT OR IGNORE INTO temp.import_names VALUES(lower(?),1)");
    sql::exec(handle, "BEGIN");
    for (qsizetype index = from; index < from + count; ++index) {
        insert.reset();
        insert.bindAll(rows.at(index)).run();
        name.reset();
        name.bind(1, rows.at(index).at(2));
        name.run();
    }
    sql::exec(handle, "COMMIT");
    _result.imported += int(count);
}

void PersonListImport::keepWhatFits(const StoreError& failure, const QList<QVariantList>& pending)
{
    sqlite3* const handle = _database.db();
    const auto rollBack = [handle] {
        if (!sqlite3_get_autocommit(handle))
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    rollBack();
    // A full disk still takes what the failed transaction had written into
    // the journal before it ran out of space: the step's rows are stored again
    // in halves, and halves of those, until a single row does not fit.
    qsizetype stored = 0;
    qsizetype chunk = pending.size();
    while (stored < pending.size() && chunk > 0) {
        chunk = std::min(chunk, pending.size() - stored);
        try {
            insertRows(pending, stored, chunk);
            stored += chunk;
        } catch (const StoreError&) {
            rollBack();
            chunk /= 2;
        }
    }
    end();  // the rows stored so far are shown
    throw importedSoFar(failure, _result.imported);
}

void PersonListImport::storeNext(qsizetype count)
{
    if (finished())
        return;
    if (_database.demoMode() != _demo) {
        end();
        throw StoreError(u"Der Import wurde abgebrochen, weil eine andere Datenbank geöffnet wurde."_s);
    }
    sqlite3* const handle = _database.db();
    sql::Statement statusLookup(handle,
                                "SELECT id FROM statuses WHERE lower(name)=lower(?) ORDER BY rowid LIMIT 1");
    sql::Statement insert(handle, "INSERT INTO persons(id,alias,name,location,status_id,created_at,updated_at) "
                                   "VALUES(?,?,?,?,?,?,?)");
    sql::Statement name(handle, "INSERT OR IGNORE INTO temp.import_names VALUES(lower(?),1)");
    sql::Statement fromFile(handle, "SELECT from_file FROM temp.import_names WHERE name=lower(?)");
    RowTimestamps timestamps(_database);
    QList<QVariantList> pending;  // rows inserted in the open transaction
    try {
        sql::exec(handle, "BEGIN");
        for (qsizetype step = 0; step < count && !finished(); ++step) {
            const Person person = takePerson();
            ++_handled;
            if (person.openQuote || person.name.isEmpty()) {
                ++_result.skipped;
                note(person.line, person.openQuote ? reasons::openQuote : reasons::noName, true);
                continue;
            }
            name.reset();
            name.bind(1, person.name);
            name.run();
            if (sqlite3_changes(handle) == 0) {  // an active person or an earlier row has that name
                ++_result.skipped;
                fromFile.reset();
                fromFile.bind(1, person.name);
                note(person.line, fromFile.step() && fromFile.int64(0) != 0 ? reasons::earlierRow : reasons::exists,
                     true);
                continue;
            }
            if (person.longer)
                note(person.line, reasons::longerRow, false);
            QVariant statusId;
            if (!person.status.isEmpty()) {
                const QString key = sql::lower(person.status);
                auto known = _statusIds.constFind(key);
                if (known == _statusIds.constEnd()) {
                    statusLookup.reset();
                    statusLookup.bind(1, person.status);
                    known = _statusIds.insert(key, statusLookup.step() ? statusLookup.value(0) : QVariant());
                }
                statusId = *known;
                if (statusId.isNull())
                    note(person.line, reasons::unknownStatus, false);
            }
            const QString id = newId();
            const QString now = timestamps.now();
            QVariantList values = {id, QString(u"_anonymous_"_s + id), person.name,
                                   person.place.isEmpty() ? QVariant() : QVariant(person.place), statusId, now, now};
            insert.reset();
            insert.bindAll(values).run();
            pending.append(std::move(values));
        }
        sql::exec(handle, "COMMIT");
        _result.imported += int(pending.size());
    } catch (const StoreError& failure) {
        keepWhatFits(failure, pending);
    }
    if (finished())
        end();
}

AppDatabase::CsvImportResult AppDatabase::importPersonsCsv(const QString& path)
{
    PersonListImport import(*this, readPersonList(path));
    while (!import.finished())
        import.storeNext(rowsPerTransaction);
    return import.result();
}

} // namespace flirtdex
