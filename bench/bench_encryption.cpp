// The encrypted journal beside the plain one: the same standard journal
// (2,000 persons, 40,000 events), once plain and once encrypted with a lock,
// and the record and analysis reads, a page's first read and the opening on
// each. bench/encryption.sh turns the pairs into ratios encrypted ÷ plain.
//
//   bench_encryption --generate FOLDER   writes FOLDER/plain and FOLDER/encrypted
//   bench_encryption [benchmark options] times the operations on the journals
//       in $FLIRTDEX_BENCH_JOURNALS; generates them when unset.
#include "bench_timing.h"
#include "journal_generator.h"

#include "core/app_security.h"
#include "data/analyses/analyses.h"
#include "data/app_database.h"
#include "data/records/records.h"
#include "data/store/data_folder.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using bench::timeOperation;

namespace {

// The lock's secret of the encrypted journal.
const QString secret = u"Sommerabend am See"_s;

void generate(const QString& folder)
{
    {
        auto plain = bench::openJournal(folder + u"/plain"_s);
        bench::generateJournal(*plain, bench::JournalSize{});
    }
    const QString data = QString::fromUtf16(datafolder::folderName);
    datafolder::copyDirectory(folder + u"/plain/"_s + data, folder + u"/encrypted/"_s + data);
    AppDatabase encrypted(folder + u"/encrypted"_s);
    (void)AppSecurity::configurePinNow(encrypted, secret);
    QTextStream(stdout) << folder << '\n';
}

// A journal opened as the program opens it: an encrypted one unlocked with
// its secret first (one key derivation).
std::unique_ptr<AppDatabase> openWorld(const QString& folder)
{
    auto database = std::make_unique<AppDatabase>(folder);
    if (AppSecurity::isEncryptedLock(*database) && !AppSecurity::checkPinNow(*database, secret))
        throw StoreError(u"The benchmark's secret does not open its journal."_s);
    (void)database->db();
    return database;
}

QString folderOf(bool encrypted, const QString& journals)
{
    return journals + (encrypted ? u"/encrypted"_s : u"/plain"_s);
}

std::unique_ptr<AppDatabase> plainJournal;
std::unique_ptr<AppDatabase> encryptedJournal;
QString journalsFolder;

template <typename Operation>
void registerRead(const char* name, Operation operation, const char* counter = "rows")
{
    for (const bool encrypted : {false, true}) {
        AppDatabase* database = encrypted ? encryptedJournal.get() : plainJournal.get();
        benchmark::RegisterBenchmark((std::string(name) + (encrypted ? "/encrypted" : "/plain")).c_str(),
                                     [database, operation, counter](benchmark::State& state) {
                                         timeOperation(state, *database, operation, counter);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

// From a closed store to the open journal: the unlock's key derivation and
// the opening's own steps (schema check, seeding checks, read indexes).
void opening(benchmark::State& state, bool encrypted)
{
    for (auto _ : state) {
        std::unique_ptr<AppDatabase> database = openWorld(folderOf(encrypted, journalsFolder));
        benchmark::DoNotOptimize(database);
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
}

// The person list's first read on a journal just opened: every page it
// touches comes from the file (the system's file cache is warm), none from
// the store's page cache.
void firstRead(benchmark::State& state, bool encrypted)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AppDatabase> database = openWorld(folderOf(encrypted, journalsFolder));
        state.ResumeTiming();
        const Rows persons = database->persons({}, true);
        rows = std::size_t(persons.size());
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

} // namespace

int main(int argc, char** argv)
{
    // As in the programs, so the store is measured with the heap it runs with.
    flirtdex::platform::tuneAllocator();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--generate"_s) {
        generate(arguments.at(2));
        return 0;
    }

    QTemporaryDir scratch;
    journalsFolder = qEnvironmentVariable("FLIRTDEX_BENCH_JOURNALS");
    if (journalsFolder.isEmpty()) {
        journalsFolder = scratch.path();
        generate(journalsFolder);
    }
    plainJournal = openWorld(folderOf(false, journalsFolder));
    encryptedJournal = openWorld(folderOf(true, journalsFolder));

    // The record reads.
    registerRead("persons", [](AppDatabase& db) { return db.persons(); });
    registerRead("persons_ranking", [](AppDatabase& db) { return db.persons({}, true); });
    registerRead("events", [](AppDatabase& db) { return db.events(); });
    registerRead("flirtdex", [](AppDatabase& db) { return db.flirtdex(); });
    registerRead("search", [](AppDatabase& db) { return db.searchAll(u"Bar"_s); });
    // The analysis reads.
    registerRead("compatibility", [](AppDatabase& db) { return db.compatibilityAnalysis(); }, "items");
    registerRead("ranking_30", [](AppDatabase& db) { return db.rankingWithChanges(30); }, "items");
    registerRead("interview", [](AppDatabase& db) { return db.interviewRatingsAnalysis(); }, "items");
    for (const bool encrypted : {false, true}) {
        const char* world = encrypted ? "/encrypted" : "/plain";
        benchmark::RegisterBenchmark((std::string("first_read") + world).c_str(), firstRead, encrypted)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark((std::string("opening") + world).c_str(), opening, encrypted)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plainJournal.reset();
    encryptedJournal.reset();
    return 0;
}
