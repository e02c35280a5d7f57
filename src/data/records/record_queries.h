#pragma once

// The texts of the larger read queries, kept in one place so that the store
// and the benchmark that compares it with the sqlite3 tool run the same SQL.
// Parameters are numbered; each function names what they are.

#include <QString>

namespace flirtdex::queries {

// The text shown for a person without a name.
inline constexpr QStringView withoutName = u"Ohne Namen";

// Active persons as person rows; with matching only those whose folded name
// or notes match a LIKE pattern of folded text (fold(), sql::addProgramFunctions).
// ?1 = pattern (unused without matching), ?2 = 1 when negative events are
// enabled (else 0). Without withGoalCount the rows lack
// completed_flirtdex_count, whose per-person count over all goal entries is
// the costliest part of the query.
[[nodiscard]] QString persons(bool rankingOrder, bool withGoalCount = true, bool matching = false);

// One active person row (without the goal count). ?1 = enabled flag, ?2 = id.
[[nodiscard]] QString personById();

// Timeline events with person, type and tag names, newest first.
// ?1 = enabled flag, ?2 = the text for a person without a name,
// ?3 = person id (only when forPerson).
[[nodiscard]] QString events(bool forPerson);
// The first ?3 rows of events(false), through the date index.
[[nodiscard]] QString newestEvents();
// The number of events per year (the first four characters of happened_at)
// among those events(false) reads.
[[nodiscard]] QString eventsPerYear();
// Of every timeline event only its person, title, rating and time, its
// person's name (?1 for a person without a name) and the contact-ended mark
// (0 unless ?2), newest first: no tags and no description.
[[nodiscard]] QString eventFacts();

// Goal entries with category, person and tag names, newest first. With
// forPerson, ?1 = person id and no person_name column.
[[nodiscard]] QString flirtdex(bool forPerson);

// Persons, goal entries and events whose folded texts match a LIKE pattern of
// folded text, kinds in the order Person, Flirtdex, Timeline, then by title.
// ?1 = pattern, ?2 = the text for a person without a name.
[[nodiscard]] QString searchAll();

// The full-text search: the records whose index row matches ?1 (the index's
// query), one row per record with kind, id, title, detail, person_id (the
// active person it opens, or NULL) and its indexed texts in the index's
// order as field, snippet and marked (to be replaced by what they say). Kinds in the order Person, Flirtdex, Timeline, Insider,
// Negatives Ereignis, Interview, then by title. ?2 = the text for a person
// without a name, ?3 = 1 when insiders are shown, ?4 = 1 when negative
// events are.
[[nodiscard]] QString searchIndex();

// Sum of all earned points.
[[nodiscard]] QString earnedPoints();

} // namespace flirtdex::queries
