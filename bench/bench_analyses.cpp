// The analyses on large journals: the compatibility analysis on 200 and 2,000
// persons, the ranking with a 30-day period, the interview analysis, the
// dashboard and the achievements.
//
//   bench_analyses --generate FOLDER PERSONS   writes a journal into FOLDER
//   bench_analyses --sql NAME FOLDER           prints the statements of an
//       operation on that journal as a script for the sqlite3 tool
//   bench_analyses [benchmark options]         times the operations on the
//       journals in $FLIRTDEX_BENCH_JOURNAL (2,000 persons) and
//       $FLIRTDEX_BENCH_JOURNAL_SMALL (200 persons); generates them when unset.
#include "bench_timing.h"
#include "journal_generator.h"

#include "data/analyses/analyses.h"
#include "data/analyses/analysis_queries.h"
#include "data/app_database.h"
#include "data/records/record_queries.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using bench::openJournal;
using bench::timeOperation;

namespace {

constexpr int rankingDays = 30;

// The records' standard journal shape scaled to the number of persons, with
// negative events switched on and documented for one person in ten, so the
// analysis reads them as well.
void generate(const QString& folder, int persons)
{
    auto database = openJournal(folder);
    bench::JournalSize size;
    size.persons = persons;
    size.goals = persons;
    size.snapshotDays = 365;
    bench::generateJournal(*database, size);
    database->store(config::negativeEvents, true);
    sqlite3* db = database->db();
    sql::Transaction transaction(db);
    sql::Statement ids(db, "SELECT id FROM persons ORDER BY id");
    sql::Statement negative(db, "INSERT INTO negative_events(id,person_id,title,content,created_at,updated_at) "
                                "VALUES(?,?,?,?,?,?)");
    for (int index = 0; ids.step(); ++index) {
        if (index % 10 != 0)
            continue;
        negative.reset();
        negative.bindAll({newId(), ids.text(0), u"Streit"_s, u"Laut geworden"_s, database->nowText(),
                          database->nowText()}).run();
    }
    transaction.commit();
    QTextStream(stdout) << database->databasePath() << '\n';
}

QString sqlText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return u'\'' + value.toString().replace(u'\'', u"''"_s) + u'\'';
    return value.toString();
}

QString statement(const QString& text)
{
    return text + u";\n"_s;
}

QString personsQuery(bool withGoalCount = true)
{
    return u".param set ?1 '%%'\n.param set ?2 1\n"_s + statement(queries::persons(true, withGoalCount));
}

// The script the sqlite3 tool runs for an operation on the journal in folder.
int printSql(const QString& name, const QString& folder)
{
    auto database = openJournal(folder);
    QString script;
    if (name == u"compatibility"_s) {
        // The statements the store runs: the persons query and one pass per table.
        const queries::CompatibilityReads& reads = queries::compatibilityReads();
        script = u"BEGIN;\n"_s + personsQuery(false);
        for (const QString& read : {reads.ratings, reads.answers, reads.events, reads.goals, reads.tagged,
                                    u"SELECT value FROM settings WHERE key='negative_events_enabled'"_s,
                                    reads.negativeEvents})
            script += statement(read);
        script += u"COMMIT;\n"_s;
    } else if (name == u"compatibility_per_person"_s) {
        // The six reads per person the analysis is defined by, for every person.
        script = personsQuery() + u".param set ?2 'Ohne Namen'\n.param set ?1 1\n"_s;
        for (const Row& person : database->persons({}, true)) {
            script += u".param set ?3 "_s + sqlText(person.value(u"id"_s)) + u'\n';
            script += statement(u"SELECT c.*,r.value AS value FROM rating_categories c LEFT JOIN ratings r "
                                "ON r.category_id=c.id AND r.person_id=?3 WHERE c.active=1 ORDER BY c.position"_s);
            script += statement(queries::events(true));
            script += statement(queries::flirtdex(true).replace(u"?1"_s, u"?3"_s));
            script += statement(u"SELECT q.id AS question_id,q.category AS category,q.question AS question,"
                                "q.position AS position,a.answer AS answer,a.rating AS rating,"
                                "a.updated_at AS updated_at FROM interview_questions q "
                                "LEFT JOIN interview_answers a ON a.question_id=q.id AND a.person_id=?3 "
                                "WHERE q.active=1 ORDER BY q.position"_s);
            script += statement(u"SELECT t.* FROM tags t JOIN person_tags pt ON pt.tag_id=t.id "
                                "WHERE pt.person_id=?3 ORDER BY t.name"_s);
            script += statement(u"SELECT value FROM settings WHERE key='negative_events_enabled'"_s);
            script += statement(u"SELECT count(*) FROM negative_events WHERE person_id=?3"_s);
        }
    } else if (name == u"ranking"_s) {
        // The persons query, today's snapshot in one transaction, the
        // comparison day and its ranks.
        script = personsQuery() + u"BEGIN IMMEDIATE;\n"_s;
        const QString today = dateKey(database->now());
        int place = 0;
        for (const Row& person : database->persons({}, true)) {
            if (person.value(u"score"_s).isNull())
                continue;
            script += statement(queries::snapshotInsert()
                                    .replace(u"?1"_s, sqlText(today))
                                    .replace(u"?2"_s, sqlText(person.value(u"id"_s)))
                                    .replace(u"?3"_s, QString::number(++place))
                                    .replace(u"?4"_s, QString::number(person.value(u"score"_s).toDouble(), 'g', 17)));
        }
        script += u"COMMIT;\n.param set ?1 "_s
                  + sqlText(dateKey(database->now() - std::chrono::hours(24) * rankingDays)) + u'\n';
        script += statement(queries::newestSnapshotDay()) + statement(queries::snapshotRanks());
    } else if (name == u"interview"_s) {
        script = statement(queries::interviewRatings());
    } else if (name == u"dashboard"_s || name == u"achievements"_s) {
        for (const queries::CountQuery& query : queries::dashboardCounts())
            script += statement(query.sql);
        if (name == u"achievements"_s) {
            for (const queries::CountQuery& query : queries::achievementCounts())
                script += statement(query.sql);
        }
    } else {
        return 2;
    }
    QTextStream(stdout) << script;
    return 0;
}

std::unique_ptr<AppDatabase> journal;
std::unique_ptr<AppDatabase> smallJournal;

void compatibility(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.compatibilityAnalysis(); }, "items");
}
void compatibilitySmall(benchmark::State& state)
{
    timeOperation(state, *smallJournal, [](AppDatabase& db) { return db.compatibilityAnalysis(); }, "items");
}
void ranking(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.rankingWithChanges(rankingDays); }, "items");
}
void interview(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.interviewRatingsAnalysis(); }, "items");
}
void dashboard(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.dashboard(); }, "items");
}
void achievements(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.achievements(); }, "items");
}

} // namespace

int main(int argc, char** argv)
{
    // As in the programs, so the store is measured with the heap it runs with.
    flirtdex::platform::tuneAllocator();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() >= 4 && arguments.at(1) == u"--generate"_s) {
        generate(arguments.at(2), arguments.at(3).toInt());
        return 0;
    }
    if (arguments.size() >= 4 && arguments.at(1) == u"--sql"_s)
        return printSql(arguments.at(2), arguments.at(3));

    QTemporaryDir scratch;
    const auto folder = [&](const char* variable, const QString& name, int persons) {
        QString path = qEnvironmentVariable(variable);
        if (path.isEmpty()) {
            path = scratch.path() + u'/' + name;
            generate(path, persons);
        }
        return path;
    };
    journal = openJournal(folder("FLIRTDEX_BENCH_JOURNAL", u"large"_s, 2000));
    smallJournal = openJournal(folder("FLIRTDEX_BENCH_JOURNAL_SMALL", u"small"_s, 200));

    benchmark::RegisterBenchmark("compatibility_200", compatibilitySmall)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("compatibility_2000", compatibility)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ranking_30", ranking)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("interview", interview)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("dashboard", dashboard)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("achievements", achievements)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    journal.reset();
    smallJournal.reset();
    return 0;
}
