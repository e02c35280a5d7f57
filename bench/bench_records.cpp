// The record queries on a large journal: the person list in both orders, the
// timeline, the goals list, the search and the reward summary.
//
//   bench_records --generate FOLDER [FACTOR]   writes a journal into FOLDER
//   bench_records --sql NAME                   prints the SQL of an operation
//   bench_records [benchmark options]          times the operations on the
//       journals in $FLIRTDEX_BENCH_JOURNAL (and, for the growth of the person
//       list, $FLIRTDEX_BENCH_JOURNAL_LARGE); generates them when unset.
#include "bench_timing.h"
#include "data/rewards/rewards.h"
#include "journal_generator.h"

#include "data/app_database.h"
#include "data/records/record_queries.h"
#include "data/store/sqlite_wrap.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using bench::openJournal;
using bench::timeOperation;

namespace {

// The search text of the search benchmark: matches many persons, goals and events.
const QString searchText = u"Bar"_s;

// Factor 1 is the standard journal. A larger factor serves the growth of the
// person list only: persons, ratings and goals grow with it, while events and
// interview answers, which the person list never reads, stay few so the file
// stays small.
void generate(const QString& folder, int factor)
{
    auto database = openJournal(folder);
    bench::JournalSize size = bench::JournalSize::scaled(factor);
    if (factor > 1) {
        size.eventsPerPerson = 2;
        size.answersPerPerson = 2;
    }
    bench::generateJournal(*database, size);
    QTextStream(stdout) << database->databasePath() << '\n';
}

// Each operation's SQL with its parameters as the sqlite3 tool takes them.
int printSql(const QString& name)
{
    const std::map<QString, QString> statements = {
        {u"persons"_s, u".param set ?1 '%%'\n.param set ?2 0\n"_s + queries::persons(false)},
        {u"persons_ranking"_s, u".param set ?1 '%%'\n.param set ?2 0\n"_s + queries::persons(true)},
        {u"events"_s, u".param set ?1 0\n.param set ?2 'Ohne Namen'\n"_s + queries::events(false)},
        {u"flirtdex"_s, queries::flirtdex(false)},
        {u"search"_s, u".param set ?1 '\"bar\"*'\n.param set ?2 'Ohne Namen'\n.param set ?3 1\n.param set ?4 1\n"_s
                          + queries::searchIndex()},
        // The tool lacks the program's fold(); it runs the search by LIKE with
        // SQLite's lower() in its place, which folds A to Z only and costs less.
        {u"search_like"_s, u".param set ?1 '%"_s + searchText.toLower() + u"%'\n.param set ?2 'Ohne Namen'\n"_s
                               + queries::searchAll().replace(u"fold("_s, u"lower("_s)},
        {u"rewards"_s, queries::earnedPoints() + u";\nSELECT item_id FROM store_purchases;\n"
                                                "SELECT value FROM settings WHERE key='equipped_emblem_id'"_s},
    };
    const auto it = statements.find(name);
    if (it == statements.end())
        return 2;
    QTextStream(stdout) << it->second << ";\n";
    return 0;
}

std::unique_ptr<AppDatabase> journal;
std::unique_ptr<AppDatabase> largeJournal;

void personsDefault(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.persons(); });
}
void personsRanking(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.persons({}, true); });
}
void personsDefaultLarge(benchmark::State& state)
{
    timeOperation(state, *largeJournal, [](AppDatabase& db) { return db.persons(); });
}
void personsRankingLarge(benchmark::State& state)
{
    timeOperation(state, *largeJournal, [](AppDatabase& db) { return db.persons({}, true); });
}
void events(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.events(); });
}
void flirtdexList(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.flirtdex(); });
}
void search(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.searchAll(searchText); });
}
// The search before the full-text index: LIKE over names, notes, titles and
// descriptions, every row of those tables read.
void searchLike(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) {
        sql::Statement statement(db.db(), queries::searchAll());
        statement.bind(1, QString(u'%' + searchText.toLower() + u'%')).bind(2, queries::withoutName.toString());
        return statement.rows();
    });
}
void rewardSummary(benchmark::State& state)
{
    timeOperation(state, *journal, [](AppDatabase& db) { return db.rewardSummary().ownedIds; });
}

// The same query stepped and every value read, without building rows: shows
// how much of an operation is the database and how much the row maps.
void valuesOnly(benchmark::State& state, const QString& text, const QVariantList& parameters,
                AppDatabase* database = journal.get())
{
    for (auto _ : state) {
        sql::Statement statement(database->db(), text);
        statement.bindAll(parameters);
        std::size_t values = 0;
        while (statement.step()) {
            for (int column = 0; column < statement.columnCount(); ++column) {
                QVariant value = statement.value(column);
                benchmark::DoNotOptimize(value);
                ++values;
            }
        }
        benchmark::DoNotOptimize(values);
    }
}
void eventsValuesOnly(benchmark::State& state)
{
    valuesOnly(state, queries::events(false), {0, queries::withoutName.toString()});
}
void searchValuesOnly(benchmark::State& state)
{
    valuesOnly(state, queries::searchIndex(), {u"\"bar\"*"_s, queries::withoutName.toString(), 1, 1});
}
void personsValuesOnly(benchmark::State& state)
{
    valuesOnly(state, queries::persons(true), {u"%%"_s, 0});
}
void personsValuesOnlyLarge(benchmark::State& state)
{
    valuesOnly(state, queries::persons(true), {u"%%"_s, 0}, largeJournal.get());
}
void flirtdexValuesOnly(benchmark::State& state)
{
    valuesOnly(state, queries::flirtdex(false), {});
}

} // namespace

BENCHMARK(eventsValuesOnly)->Name("events_values_only")->Unit(benchmark::kMillisecond);
BENCHMARK(flirtdexValuesOnly)->Name("flirtdex_values_only")->Unit(benchmark::kMillisecond);
BENCHMARK(searchValuesOnly)->Name("search_values_only")->Unit(benchmark::kMillisecond);
BENCHMARK(personsValuesOnly)->Name("persons_ranking_values_only")->Unit(benchmark::kMillisecond);
BENCHMARK(personsValuesOnlyLarge)->Name("persons_ranking_values_only_x10")->Unit(benchmark::kMillisecond);
BENCHMARK(personsDefault)->Name("persons")->Unit(benchmark::kMillisecond);
BENCHMARK(personsRanking)->Name("persons_ranking")->Unit(benchmark::kMillisecond);
BENCHMARK(events)->Name("events")->Unit(benchmark::kMillisecond);
BENCHMARK(flirtdexList)->Name("flirtdex")->Unit(benchmark::kMillisecond);
BENCHMARK(search)->Name("search")->Unit(benchmark::kMillisecond);
BENCHMARK(searchLike)->Name("search_like")->Unit(benchmark::kMillisecond);
BENCHMARK(rewardSummary)->Name("rewards")->Unit(benchmark::kMillisecond);
BENCHMARK(personsDefaultLarge)->Name("persons_x10")->Unit(benchmark::kMillisecond);
BENCHMARK(personsRankingLarge)->Name("persons_ranking_x10")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // As in the programs, so the store is measured with the heap it runs with.
    flirtdex::platform::tuneAllocator();
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments.at(1) == u"--generate"_s) {
        generate(arguments.at(2), arguments.size() >= 4 ? arguments.at(3).toInt() : 1);
        return 0;
    }
    if (arguments.size() == 3 && arguments.at(1) == u"--sql"_s)
        return printSql(arguments.at(2));

    QTemporaryDir scratch;
    QString folder = qEnvironmentVariable("FLIRTDEX_BENCH_JOURNAL");
    QString largeFolder = qEnvironmentVariable("FLIRTDEX_BENCH_JOURNAL_LARGE");
    if (folder.isEmpty()) {
        folder = scratch.path() + u"/standard"_s;
        generate(folder, 1);
    }
    if (largeFolder.isEmpty()) {
        largeFolder = scratch.path() + u"/large"_s;
        generate(largeFolder, 10);
    }
    journal = openJournal(folder);
    largeJournal = openJournal(largeFolder);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    journal.reset();
    largeJournal.reset();
    return 0;
}
