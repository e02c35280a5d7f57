// Import of an old person list from a CSV file.
#include "data/backup/person_import.h"

#include "data/backup/csv.h"
#include "data/store/sqlite_wrap.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

#include <sqlite3.h>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Rows per transaction. Every commit waits for the disk; the rows of an
// unfinished group are committed on the way out when a later row fails, so
// every row before a failing one stays stored. A row lost to a crash is
// imported again by the next run: rows of names that exist are skipped.
constexpr int rowsPerTransaction = 50000;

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

QString cellAt(const QStringList& row, qsizetype column)
{
    return column >= 0 && column < row.size() ? csv::trimmed(row.at(column)) : QString();
}

} // namespace

QList<CsvPerson> readPersonList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(u"Die Datei „"_s + path + u"“ konnte nicht gelesen werden: "_s + file.errorString());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        throw StoreError(u"Die CSV-Datei ist kein gültiger UTF-8-Text."_s);

    const QList<QStringList> rows = csv::rows(text);
    QStringList header;
    if (!rows.isEmpty()) {
        for (const QString& cell : rows.first())
            header.append(csv::trimmed(cell).toLower());
    }
    if (!header.contains(u"name"_s) && !header.contains(u"alias"_s))
        throw StoreError(u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s);
    const qsizetype nameColumn = header.indexOf(u"name"_s);
    const qsizetype aliasColumn = header.indexOf(u"alias"_s);
    const qsizetype statusColumn = header.indexOf(u"status"_s);
    const qsizetype placeColumn = header.indexOf(u"ort"_s);

    QList<CsvPerson> persons;
    persons.reserve(std::max<qsizetype>(rows.size() - 1, 0));
    for (qsizetype index = 1; index < rows.size(); ++index) {
        const QStringList& row = rows.at(index);
        CsvPerson person{cellAt(row, nameColumn), cellAt(row, statusColumn), cellAt(row, placeColumn)};
        if (person.name.isEmpty())
            person.name = cellAt(row, aliasColumn);
        persons.append(std::move(person));
    }
    return persons;
}

PersonListImport::PersonListImport(AppDatabase& database, QList<CsvPerson> rows)
    : _database(database)
    , _demo(database.demoMode())
    , _rows(std::move(rows))
{
    _activeNames.reserve(_rows.size());
    sql::Statement names(database.db(), "SELECT name FROM persons WHERE deleted_at IS NULL AND name IS NOT NULL");
    while (names.step())
        _activeNames.insert(asciiLower(names.text(0)));
}

PersonListImport::~PersonListImport()
{
    end();
}

void PersonListImport::end()
{
    if (std::exchange(_over, true))
        return;
    if (_result.imported > 0)
        _database.notifyChanged(ChangeTopic::Persons);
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
    RowTimestamps timestamps(_database);
    QList<QVariantList> pending;  // rows inserted in the open transaction
    const auto commitPending = [&] {
        sql::exec(handle, "COMMIT");
        _result.imported += int(pending.size());
        pending.clear();
    };
    const qsizetype last = std::min(_rows.size(), _next + count);
    try {
        for (; _next < last; ++_next) {
            const CsvPerson& person = _rows.at(_next);
            if (person.name.isEmpty() || _activeNames.contains(asciiLower(person.name))) {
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
            const QVariantList values = {id, QString(u"_anonymous_"_s + id), person.name,
                                         person.place.isEmpty() ? QVariant() : QVariant(person.place), statusId,
                                         now, now};
            if (pending.isEmpty())
                sql::exec(handle, "BEGIN");
            insert.reset();
            insert.bindAll(values).run();
            pending.append(values);
            _activeNames.insert(asciiLower(person.name));
        }
        if (!pending.isEmpty())
            commitPending();
    } catch (const StoreError&) {
        if (!pending.isEmpty()) {
            try {
                // Some errors make SQLite roll the whole transaction back; the
                // rows before the failing one are then written once more.
                if (sqlite3_get_autocommit(handle)) {
                    sql::exec(handle, "BEGIN");
                    for (const QVariantList& values : std::as_const(pending)) {
                        insert.reset();
                        insert.bindAll(values).run();
                    }
                }
                commitPending();
            } catch (const StoreError&) {
                if (!sqlite3_get_autocommit(handle))
                    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        end();  // the rows stored so far are shown
        throw;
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
