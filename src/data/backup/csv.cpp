// Import of an old person list from a CSV file.
#include "data/backup/csv.h"

#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>

#include <limits>

#include <sqlite3.h>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace csv {

QList<QStringList> rows(const QString& text)
{
    QList<QStringList> result;
    QStringList row;
    QString cell;
    bool quoted = false;
    const auto closeLine = [&] {
        row.append(cell);
        cell.clear();
        if (std::any_of(row.cbegin(), row.cend(), [](const QString& c) { return !c.isEmpty(); }))
            result.append(row);
        row.clear();
    };
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            if (quoted && i + 1 < length && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && c == u',') {
            row.append(cell);
            cell.clear();
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n')
                ++i;
            closeLine();
        } else {
            cell += c;
        }
    }
    closeLine();
    return result;
}

QString trimmed(const QString& text)
{
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace csv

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

AppDatabase::CsvImportResult AppDatabase::importPersonsCsv(const QString& path)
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

    sqlite3* handle = db();
    // Names of the active persons as the database compares them
    // ("lower(name)=lower(?) AND deleted_at IS NULL"), kept up to date while
    // importing so each row is checked without a scan of the table.
    QSet<QString> activeNames;
    activeNames.reserve(rows.size());
    {
        sql::Statement names(handle, "SELECT name FROM persons WHERE deleted_at IS NULL AND name IS NOT NULL");
        while (names.step())
            activeNames.insert(asciiLower(names.text(0)));
    }
    sql::Statement statusLookup(handle, "SELECT id FROM statuses WHERE lower(name)=lower(?) ORDER BY rowid LIMIT 1");
    QHash<QString, QVariant> statusIds;
    sql::Statement insert(handle, "INSERT INTO persons(id,alias,name,location,status_id,created_at,updated_at) "
                                  "VALUES(?,?,?,?,?,?,?)");

    // A large list touches more pages than the default cache holds; spilling
    // them to the file in the middle of the transaction costs more than the
    // inserts themselves. The connection's own size is put back at the end.
    const qint64 cacheSize = sql::scalarInt(handle, "PRAGMA cache_size");
    sql::exec(handle, "PRAGMA cache_size=-65536");
    const auto restoreCache = qScopeGuard([&] {
        const QByteArray statement = "PRAGMA cache_size=" + QByteArray::number(cacheSize);
        sqlite3_exec(handle, statement.constData(), nullptr, nullptr, nullptr);
    });
    RowTimestamps timestamps(*this);
    CsvImportResult result;
    QList<QVariantList> pending;  // rows inserted in the open transaction
    pending.reserve(std::min<qsizetype>(rows.size(), rowsPerTransaction));
    const auto commitPending = [&] {
        sql::exec(handle, "COMMIT");
        result.imported += int(pending.size());
        pending.clear();
    };
    try {
        for (qsizetype index = 1; index < rows.size(); ++index) {
            const QStringList& row = rows.at(index);
            QString name = cellAt(row, nameColumn);
            if (name.isEmpty())
                name = cellAt(row, aliasColumn);
            if (name.isEmpty() || activeNames.contains(asciiLower(name))) {
                ++result.skipped;
                continue;
            }
            QVariant statusId;
            if (const QString status = cellAt(row, statusColumn); !status.isEmpty()) {
                const QString key = asciiLower(status);
                auto known = statusIds.constFind(key);
                if (known == statusIds.constEnd()) {
                    statusLookup.reset();
                    statusLookup.bind(1, status);
                    known = statusIds.insert(key, statusLookup.step() ? statusLookup.value(0) : QVariant());
                }
                statusId = *known;
            }
            const QString place = cellAt(row, placeColumn);
            const QString id = newId();
            const QString now = timestamps.now();
            const QVariantList values = {id, QString(u"_anonymous_"_s + id), name,
                                         place.isEmpty() ? QVariant() : QVariant(place), statusId, now, now};
            if (pending.isEmpty())
                sql::exec(handle, "BEGIN");
            insert.reset();
            insert.bindAll(values).run();
            pending.append(values);
            activeNames.insert(asciiLower(name));
            if (pending.size() == rowsPerTransaction)
                commitPending();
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
        if (result.imported > 0)
            notifyChanged(ChangeTopic::Persons);  // the rows stored so far are shown
        throw;
    }
    if (result.imported > 0)
        notifyChanged(ChangeTopic::Persons);
    return result;
}

} // namespace flirtdex
