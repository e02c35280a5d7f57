#pragma once

// The steps of AppDatabase::rankingWithChanges one by one, so a page can read
// the ranking and its comparison on a worker (read-only) and write today's
// snapshot on another, and a person's place over time from the stored
// daily snapshots.

#include "data/store/clock.h"
#include "data/store/store_types.h"

#include <QDate>
#include <QList>

#include <optional>

namespace flirtdex {

class AppDatabase;

// The local calendar day of a time point.
[[nodiscard]] QDate localDate(TimePoint at);

// The persons that have a score, in ranking order: their position is the place.
[[nodiscard]] Rows rankedPersons(AppDatabase& database);

// Replaces today's snapshot rows of the ranked rows (place = position) in one
// transaction, writing only those whose place or score moved since the day's
// last write (none: no transaction at all). Needs a writing connection: the
// store's own or a background write's. Throws StoreError.
void writeRankingSnapshot(AppDatabase& database, const Rows& ranked);

// Copies of the ranked rows with previous_rank and history_date from the
// newest snapshot day on or before now minus days × 24 h (both NULL without
// one). Only reads. Throws StoreError.
[[nodiscard]] Rows withPreviousRanks(AppDatabase& database, Rows ranked, int days);

// One stored place of a person.
struct RankSnapshot {
    QDate date;
    int rank = 0;
};

// The person's stored places from first to last (both included), oldest first.
[[nodiscard]] QList<RankSnapshot> rankHistory(AppDatabase& database, const QString& personId, QDate first,
                                              QDate last);

} // namespace flirtdex
