#pragma once

// The SQL of the analyses, kept in one place so that the store and the
// benchmark that compares it with the sqlite3 tool run the same statements.

#include <QList>
#include <QString>

namespace flirtdex::queries {

// One pass over a table for all persons; each statement's first column is the
// person id. Goals come newest first, as flirtdexForPerson gives them, and
// ratings carry their category position, so that their means add up in the
// order of the per-person operations; stars are counted and summed in SQL.
struct CompatibilityReads {
    QString ratings;         // person_id, value, min_value, max_value, position (active categories)
    QString answers;         // person_id, answers, starred, star sum, any non-blank text (active questions)
    QString events;          // person_id, entries, starred, star sum
    QString goals;           // person_id, status, progress
    QString tagged;          // person_id of every person with a tag
    QString negativeEvents;  // person_id, count (read only while the feature is on)
};
[[nodiscard]] const CompatibilityReads& compatibilityReads();

// Today's snapshot row. ?1 date key, ?2 person id, ?3 place, ?4 score.
[[nodiscard]] QString snapshotInsert();
// The newest snapshot day on or before ?1.
[[nodiscard]] QString newestSnapshotDay();
// person_id and rank of the snapshot day ?1.
[[nodiscard]] QString snapshotRanks();
// person_id, rank and score of the snapshot day ?1.
[[nodiscard]] QString snapshotRows();
// snapshot_date and rank of the person ?1 from the day ?2 to the day ?3, oldest first.
[[nodiscard]] QString personSnapshots();

// Every starred answer of an active person.
[[nodiscard]] QString interviewRatings();

// Named count queries: the dashboard's, and the achievement metrics the
// dashboard does not supply (all but profiles, events, favorites and backups).
struct CountQuery {
    QString key;
    QString sql;
};
[[nodiscard]] const QList<CountQuery>& dashboardCounts();
[[nodiscard]] const QList<CountQuery>& achievementCounts();

} // namespace flirtdex::queries
