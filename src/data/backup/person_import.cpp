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

// The database's lower(): only A to Z are folded.
QString asciiLower(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

} // namespace

// A file read as UTF-8 text a block at a time. A block is cut after the last
// complete sequence; the bytes of a cut one lead the next block, so each block
// decodes on its own and a sequence cut off by the end of the file is an error.
class Utf8Blocks {
public:
    Utf8Blocks(QFile& file, const QString& path) : _file(file), _path(path) {}

    [[nodiscard]] bool atEnd() const { return _file.atEnd() && _carry.isEmpty(); }

    // Throws StoreError for bytes that are not UTF-8 or a failed read.
    QString next()
    {
        QByteArray block = _carry + _file.read(blockBytes);
        if (_file.error() != QFileDevice::NoError)
            throw StoreError(unreadable(_path, _file));
        _carry.clear();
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

private:
    QFile& _file;
    const QString& _path;
    QByteArray _carry;
};

namespace {

QString cellAt(const QStringList& row, qsizetype column)
{
    return column >= 0 && column < row.size() ? csv::trimmed(row.at(column)) : QString();
}

} // namespace

PersonListFile readPersonList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(path, file));
    // One pass over the whole file: nothing is stored unless all of it is
    // UTF-8. Only the first row, the header, is kept.
    Utf8Blocks blocks(file, path);
    csv::Parser parser;
    std::optional<QStringList> header;
    const auto takeHeader = [&header](QStringList&& row) {
        if (!header)
            header = std::move(row);
    };
    while (!blocks.atEnd()) {
        const QString text = blocks.next();
        if (!header)
            parser.feed(text, takeHeader);
    }
    if (!header)
        parser.finish(takeHeader);

    QStringList names;
    for (const QString& cell : header.value_or(QStringList()))
        names.append(csv::trimmed(cell).toLower());
    if (!names.contains(u"name"_s) && !names.contains(u"alias"_s))
        throw StoreError(u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s);
    return {path, file.size(), names.indexOf(u"name"_s), names.indexOf(u"alias"_s), names.indexOf(u"status"_s),
            names.indexOf(u"ort"_s)};
}

PersonListImport::PersonListImport(AppDatabase& database, const PersonListFile& file)
    : _database(database)
    , _demo(database.demoMode())
    , _list(file)
    , _file(file.path)
    , _blocks(std::make_unique<Utf8Blocks>(_file, _list.path))
{
    if (!_file.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(_list.path, _file));
    fill();
    if (_readyNext < _ready.size())
        ++_readyNext;  // the header
    fill();
    // The names as the database compares them ("lower(name)=lower(?)"), kept
    // up to date while importing so each row is checked without a table scan.
    sqlite3* const handle = database.db();
    sql::exec(handle, "CREATE TEMP TABLE IF NOT EXISTS import_names(name TEXT PRIMARY KEY) WITHOUT ROWID");
    sql::exec(handle, "DELETE FROM temp.import_names");
    sql::exec(handle, "INSERT OR IGNORE INTO temp.import_names SELECT lower(name) FROM persons "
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
    const auto keep = [this](QStringList&& row) { _ready.append(std::move(row)); };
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
    const QStringList row = std::move(_ready[_readyNext++]);
    fill();
    Person person{cellAt(row, _list.nameColumn), cellAt(row, _list.statusColumn), cellAt(row, _list.placeColumn)};
    if (person.name.isEmpty())
        person.name = cellAt(row, _list.aliasColumn);
    return person;
}

void PersonListImport::insertRows(const QList<QVariantList>& rows, qsizetype from, qsizetype count)
{
    sqlite3* const handle = _database.db();
    sql::Statement insert(handle, "INSERT INTO persons(id,alias,name,location,status_id,created_at,updated_at) "
                                   "VALUES(?,?,?,?,?,?,?)");
    sql::Statement name(handle, "INSERT OR IGNORE INTO temp.import_names VALUES(lower(?))");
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
    throw StoreError(failure.message() + u' ' + QString::number(_result.imported)
                         + u" Profile wurden bis dahin importiert."_s,
                     failure.detail());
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
    sql::Statement name(handle, "INSERT OR IGNORE INTO temp.import_names VALUES(lower(?))");
    RowTimestamps timestamps(_database);
    QList<QVariantList> pending;  // rows inserted in the open transaction
    try {
        sql::exec(handle, "BEGIN");
        for (qsizetype step = 0; step < count && !finished(); ++step) {
            const Person person = takePerson();
            ++_handled;
            if (person.name.isEmpty()) {
                ++_result.skipped;
                continue;
            }
            name.reset();
            name.bind(1, person.name);
            name.run();
            if (sqlite3_changes(handle) == 0) {  // an active person or an earlier row has that name
                ++_result.skipped;
                continue;
            }
            QVariant statusId;
            if (!person.status.isEmpty()) {
                const QString key = asciiLower(person.status);
                auto known = _statusIds.constFind(key);
                if (known == _statusIds.constEnd()) {
                    statusLookup.reset();
                    statusLookup.bind(1, person.status);
                    known = _statusIds.insert(key, statusLookup.step() ? statusLookup.value(0) : QVariant());
                }
                statusId = *known;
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
