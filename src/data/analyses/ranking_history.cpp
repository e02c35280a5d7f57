// The ranking read and written step by step, and a person's stored places.
#include "data/analyses/ranking_history.h"

#include "data/analyses/analysis_queries.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <QDateTime>

namespace flirtdex {

using namespace Qt::StringLiterals;

// The day depends on the machine's time zone: 23:30 UTC already belongs to the next day in a zone
// two hours ahead.
QDate localDate(TimePoint at)
{
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime).date();
}

// Removing rows keeps the order of the rest, so the places close up: if the second of three
// persons has no score, the third gets place 2.
Rows rankedPersons(AppDatabase& database)
{
    Rows rows = database.persons({}, true);
    rows.removeIf([](const Row& row) { return isNullValue(row.value(u"score"_s)); });
    return rows;
}

void writeRankingSnapshot(AppDatabase& database, const Rows& ranked)
{
    if (ranked.isEmpty())
        return;
    sqlite3* handle = database.db();
    const QString today = dateKey(database.now());
    // Only the rows whose place or score moved since the day's last write are
    // written: the transaction holds the file's write lock, which the other
    // connection's writes wait for, and most reloads move nothing or a few.
    struct Stored {
        qint64 rank;
        QVariant score;
    };
    QHash<QString, Stored> stored;
    {
        // The inner block ends the life of the reading statement before the transaction below is
        // opened.
        sql::Statement rows(handle, queries::snapshotRows());
        rows.bind(1, today);
        while (rows.step())
            stored.insert(rows.text(0), {rows.int64(1), rows.value(2)});
    }
    QList<qsizetype> moved;
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const auto found = stored.constFind(ranked[i].value(u"id"_s).toString());
        // A row is written when the person is new today, stands at another place or has another
        // score. Someone entering at place 2 therefore causes writes for everyone pushed down,
        // although their scores are unchanged. Stored rows of persons absent from the ranked list
        // are not visited.
        if (found == stored.cend() || found->rank != i + 1 || found->score != ranked[i].value(u"score"_s))
            moved.append(i);
    }
    if (moved.isEmpty())
        return;
    // One batch: the last computation of a day wins for every person in it.
    sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
    sql::Statement insert(handle, queries::snapshotInsert());
    for (const qsizetype i : std::as_const(moved)) {
        // SQLite accepts new bindings on a statement that has been stepped only after a reset, so
        // this comes before bindAll on every pass.
        insert.reset();
        insert.bindAll({today, ranked[i].value(u"id"_s), qint64(i + 1), ranked[i].value(u"score"_s)}).run();
    }
    transaction.commit();
}

Rows withPreviousRanks(AppDatabase& database, Rows ranked, int days)
{
    sqlite3* handle = database.db();
    // Counts elapsed hours and takes the day from the result, so the time of day of the call
    // carries over; around a clock change this can differ from stepping back calendar days.
    const QString cutOff = dateKey(database.now() - std::chrono::hours(24) * days);
    sql::Statement newest(handle, queries::newestSnapshotDay());
    newest.bind(1, cutOff);
    // A missing row and a row holding NULL both mean that there is no snapshot old enough; the map
    // below then stays empty.
    const QVariant historyDate = newest.step() ? newest.value(0) : QVariant();

    QHash<QString, qint64> previous;
    if (!isNullValue(historyDate)) {
        sql::Statement snapshot(handle, queries::snapshotRanks());
        snapshot.bind(1, historyDate);
        while (snapshot.step())
            previous.insert(snapshot.text(0), snapshot.int64(1));
    }
    // Both columns are set on every row. Someone who was not in the old snapshot gets a NULL
    // previous_rank next to a filled history_date, so the date alone does not show that a person
    // can be compared.
    for (Row& row : ranked) {
        const auto found = previous.constFind(row.value(u"id"_s).toString());
        row.insert(u"previous_rank"_s, found == previous.cend() ? QVariant() : QVariant(*found));
        row.insert(u"history_date"_s, isNullValue(historyDate) ? QVariant() : historyDate);
    }
    return ranked;
}

QList<RankSnapshot> rankHistory(AppDatabase& database, const QString& personId, QDate first, QDate last)
{
    sql::Statement history(database.db(), queries::personSnapshots());
    history.bindAll({personId, first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    QList<RankSnapshot> snapshots;
    while (history.step()) {
        // A stored day that does not parse is skipped, so the result can be shorter than the
        // number of rows read.
        const QDate date = QDate::fromString(history.text(0), Qt::ISODate);
        if (date.isValid())
            snapshots.append({date, int(history.int64(1))});
    }
    return snapshots;
}

} // namespace flirtdex
