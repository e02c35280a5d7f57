#pragma once

// Builds large journals for benchmarks: realistic shapes (names, notes, tags,
// ratings in every category, events over years, reached and open goals,
// interview answers, the activity log), reproducible from a seed.

#include <QString>

namespace flirtdex {
class AppDatabase;
}

namespace flirtdex::bench {

struct JournalSize {
    int persons = 2000;
    int ratingsPerPerson = 7;    // 14,000 ratings with the seven default categories
    int eventsPerPerson = 20;    // 40,000 events
    int goals = 2000;
    int answersPerPerson = 25;   // 50,000 interview answers
    int tags = 40;
    // Daily ranking snapshots of the ranked persons for this many days before
    // today, each day's places a small walk from the day after.
    int snapshotDays = 0;

    // The standard journal with every count multiplied by factor (tags stay).
    [[nodiscard]] static JournalSize scaled(int factor);
};

// Fills the open (new) journal of the store in one transaction. Ratings,
// events, goals and answers are spread over the persons; one in twenty
// persons is in the trash; every record also has its activity log row, and
// the ranking history, when asked for, ranks the persons outside the trash.
void generateJournal(AppDatabase& database, const JournalSize& size, quint32 seed = 20240501);

} // namespace flirtdex::bench
