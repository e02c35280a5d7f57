#pragma once

// Shared pieces of the store benchmarks: opening a journal and timing one
// store operation on it.

#include "data/app_database.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace flirtdex::bench {

// The journal of a program folder, opened at once.
inline std::unique_ptr<AppDatabase> openJournal(const QString& folder)
{
    auto database = std::make_unique<AppDatabase>(folder);
    (void)database->db();
    return database;
}

// Runs the operation on the journal for every iteration and reports the size
// of its last result under the counter's name.
template <typename Operation>
void timeOperation(benchmark::State& state, AppDatabase& database, Operation operation, const char* counter = "rows")
{
    std::size_t size = 0;
    for (auto _ : state) {
        auto result = operation(database);
        size = std::size_t(result.size());
        benchmark::DoNotOptimize(result);
    }
    state.counters[counter] = double(size);
}

} // namespace flirtdex::bench
