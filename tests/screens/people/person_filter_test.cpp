// The people list's filter and sort rules on a fixed set of person rows.
#include "data/records/records.h"
#include "screens/people/person_filter.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Arrival order is the store's: newest change first.
Rows persons()
{
    const QVariant null;
    const auto person = [](const char* id, const QVariant& name, const QVariant& status, const QVariant& favorite,
                           const QVariant& location, const QVariant& created, const QVariant& score,
                           const QVariant& lastContact) {
        return Row{{u"id"_s, QString::fromLatin1(id)}, {u"name"_s, name},       {u"status_id"_s, status},
                   {u"favorite"_s, favorite},        {u"location"_s, location}, {u"created_at"_s, created},
                   {u"score"_s, score},              {u"last_contact"_s, lastContact}};
    };
    return {
        person("bert", u"Bert"_s, u"s1"_s, 0, u"Berlin"_s, u"2024-03-01T10:00:00.000"_s, 7.5,
               u"2024-05-02T10:00:00.000"_s),
        person("noname", u"   "_s, null, 1, null, u"2024-05-01T10:00:00.000"_s, null, null),
        person("anna", u"anna"_s, u"s2"_s, 1, u"  "_s, u"2024-01-01T10:00:00.000"_s, 9.0,
               u"2023-12-24T20:00:00.000"_s),
        person("zoe", u"Zoe"_s, u"s1"_s, null, u"Köln"_s, null, 7.5, null),
        person("aerger", u"Ärger"_s, u"s2"_s, 0, u"Wien"_s, u"2024-05-01T10:00:00.000"_s, 2.0,
               u"2024-05-02T10:00:00.000"_s),
        person("otto", u"Otto"_s, u"s1"_s, 1, null, u"2024-04-01T10:00:00.000"_s, 7.5, u"2024-02-01T09:00:00.000"_s),
    };
}

// One call of filteredAndSorted with its result. The ids are joined with single blanks, so no id
// may contain one, and an empty expected text means that no row passes.
struct Case {
    const char* name;
    PersonFilter filter;
    const char* sortMode;
    const char* expected;  // ids in shown order
};

// GoogleTest prints a parameter through this operator when a case fails. It is found by
// argument-dependent lookup, so it has to stay in the same namespace as Case.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

class FilterAndSort : public ::testing::TestWithParam<Case> {};

TEST_P(FilterAndSort, ShowsThePassingRowsInOrder)
{
    const Case& c = GetParam();
    QStringList ids;
    // The rows are built afresh for each case, so no case sees an order left by another.
    for (const Row& row : filteredAndSorted(persons(), c.filter, QString::fromLatin1(c.sortMode)))
        ids << row.value(u"id").toString();
    EXPECT_EQ(ids.join(u' ').toStdString(), std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Sort, FilterAndSort,
    ::testing::Values(
        // Unrated last; equal scores keep the store's order.
        Case{"ranking", {}, "ranking", "anna bert zoe otto aerger noname"},
        Case{"unknownSortsAsRanking", {}, "stars", "anna bert zoe otto aerger noname"},
        // Favourites by score (unrated last), then the rest by score; a
        // missing favourite mark counts as none.
        Case{"favoritesFirst", {}, "favorites", "anna otto noname bert zoe aerger"},
        // In the language's order without regard to case: "Ärger" beside
        // "anna", a blank name as "Ohne Namen".
        Case{"nameAZ", {}, "name", "anna aerger bert noname otto zoe"},
        // Newest first; the same time keeps the store's order; no time last.
        Case{"newest", {}, "newest", "noname aerger otto bert anna zoe"},
        // The longest since the last entry first, equal times in the store's
        // order, persons without any entry last.
        Case{"unseen", {}, "unseen", "anna otto bert aerger noname zoe"}));

// The filter values are, in order, the status id, favourites only, location required and minimum
// score. In allTogether, s2 leaves anna and aerger, anna drops out for her blank location, and
// aerger passes with 2.0 against a minimum of 1.
INSTANTIATE_TEST_SUITE_P(
    Filter, FilterAndSort,
    ::testing::Values(
        Case{"minimumZeroKeepsUnrated", {std::nullopt, false, false, 0}, "ranking",
             "anna bert zoe otto aerger noname"},
        Case{"minimumHalfHidesUnrated", {std::nullopt, false, false, 0.5}, "ranking", "anna bert zoe otto aerger"},
        Case{"minimumIsInclusive", {std::nullopt, false, false, 7.5}, "ranking", "anna bert zoe otto"},
        Case{"status", {u"s1"_s, false, false, 0}, "name", "bert otto zoe"},
        Case{"vanishedStatusMatchesNobody", {u"gone"_s, false, false, 0}, "ranking", ""},
        Case{"favoritesOnly", {std::nullopt, true, false, 0}, "ranking", "anna otto noname"},
        Case{"blankLocationCountsAsNone", {std::nullopt, false, true, 0}, "ranking", "bert zoe aerger"},
        Case{"allTogether", {u"s2"_s, false, true, 1}, "ranking", "aerger"},
        Case{"nothingPasses", {u"s1"_s, true, true, 0}, "ranking", ""}));

// Each line after the first changes one value from its default, so every condition is shown to
// make the filter active by itself.
TEST(PersonFilter, IsActiveByItsValuesOnly)
{
    EXPECT_FALSE(PersonFilter{}.active());
    EXPECT_TRUE((PersonFilter{u"s1"_s, false, false, 0}).active());
    EXPECT_TRUE((PersonFilter{std::nullopt, true, false, 0}).active());
    EXPECT_TRUE((PersonFilter{std::nullopt, false, true, 0}).active());
    EXPECT_TRUE((PersonFilter{std::nullopt, false, false, 0.5}).active());
}

TEST(PersonFilter, SortLabelsFollowTheStoredValues)
{
    QStringList labels;
    for (const QString& mode : sortModeValues())
        labels << sortModeLabel(mode);
    EXPECT_EQ(labels, (QStringList{u"Nach Bewertung"_s, u"Favoriten zuerst"_s, u"Zuletzt angelegt"_s, u"Name A–Z"_s,
                                   u"Länger nicht gesehen"_s}));
    EXPECT_EQ(sortModeLabel(u"other"), u"Nach Bewertung"_s);
}

// The minimum is clamped into 0 to 10 when a saved filter is turned into a live one: 14 becomes 10
// and -2 becomes 0.
TEST(PersonFilter, ASavedConfigurationHoldsTheMinimumToTheSlider)
{
    SavedFilterConfig config;
    config.minScore = 14;
    EXPECT_EQ(filterFromConfig(config).minScore, 10.0);
    config.minScore = -2;
    EXPECT_EQ(filterFromConfig(config).minScore, 0.0);
}

} // namespace
} // namespace flirtdex
