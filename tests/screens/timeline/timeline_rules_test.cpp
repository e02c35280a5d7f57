// The timeline's rules without a view: the filter, the order by rating, the
// cut of long descriptions, the tag pieces and the month names.
#include "screens/timeline/timeline_rules.h"

#include <gtest/gtest.h>

namespace flirtdex::timeline {
namespace {

using namespace Qt::StringLiterals;

// The rules are called directly on hand-built rows, with no store, page or clock. event makes such
// a row, with person p1 and no rating unless a case says otherwise, and keeps the timestamp as
// text so that unreadable ones can be tried too. The filter cases share one parameterised test,
// the order test compares the ids that arrange returns, and the text tests check what is made of
// single fields.
Row event(const QString& id, const QString& happenedAt, const QVariant& rating = {}, const QString& person = u"p1"_s)
{
    return Row{{u"id"_s, id}, {u"person_id"_s, person}, {u"happened_at"_s, happenedAt}, {u"rating"_s, rating}};
}

struct FilterCase {
    // This becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The cases fill this by position: person, rated only, start, end. An empty pair of braces
    // leaves that condition off.
    Filter filter;
    Row event;
    bool passes;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, LetsThroughWhatTheFiltersAllow)
{
    EXPECT_EQ(GetParam().filter.passes(GetParam().event), GetParam().passes);
}

const QDate may1{2024, 5, 1};
const QDate may3{2024, 5, 3};

// Both bounds are compared with midnight at the start of their day. With 3 May as the end, 00:00
// on that day passes and 18:30 doesn't; as the start, it lets 00:00 through. An unreadable date
// passes only as long as neither bound is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(
        FilterCase{"NoFilter", {}, event(u"a"_s, u"2024-05-02T10:00:00.000"_s), true},
        FilterCase{"OtherPerson", {u"p2"_s}, event(u"a"_s, u"2024-05-02T10:00:00.000"_s), false},
        FilterCase{"SamePerson", {u"p1"_s}, event(u"a"_s, u"2024-05-02T10:00:00.000"_s), true},
        FilterCase{"RatedOnlyWithoutRating", {{}, true}, event(u"a"_s, u"2024-05-02T10:00:00.000"_s), false},
        FilterCase{"RatedOnlyWithOneStar", {{}, true}, event(u"a"_s, u"2024-05-02T10:00:00.000"_s, 1), true},
        FilterCase{"BeforeFrom", {{}, false, may3}, event(u"a"_s, u"2024-05-02T23:59:59.999"_s), false},
        FilterCase{"FromMidnight", {{}, false, may3}, event(u"a"_s, u"2024-05-03T00:00:00.000"_s), true},
        FilterCase{"ToMidnightInside", {{}, false, {}, may3}, event(u"a"_s, u"2024-05-03T00:00:00.000"_s), true},
        FilterCase{"LaterOnToDayOutside", {{}, false, {}, may3}, event(u"a"_s, u"2024-05-03T18:30:00.000"_s),
                   false},
        FilterCase{"InsideRange", {{}, false, may1, may3}, event(u"a"_s, u"2024-05-02T09:00:00.000"_s), true},
        FilterCase{"DateOnlyText", {{}, false, may1, may3}, event(u"a"_s, u"2024-05-02"_s), true},
        FilterCase{"UnreadableWithoutDates", {}, event(u"a"_s, u"gestern"_s), true},
        FilterCase{"UnreadableWithFrom", {{}, false, may1}, event(u"a"_s, u"gestern"_s), false},
        FilterCase{"UnreadableWithTo", {{}, false, {}, may3}, event(u"a"_s, u"gestern"_s), false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(TimelineOrder, ByRatingPutsHighestFirstAndKeepsTheReadOrderAmongEquals)
{
    // The read order is a to e. By rating, b and d share 5 and keep that order, c follows with 3,
    // and the unrated a and e come last, again as read.
    const Rows events{event(u"a"_s, u"2024-05-01"_s),    event(u"b"_s, u"2023-05-01"_s, 5),
                      event(u"c"_s, u"2022-05-01"_s, 3), event(u"d"_s, u"2021-05-01"_s, 5),
                      event(u"e"_s, u"2020-05-01"_s)};
    QStringList ids;
    for (const Row& row : arrange(events, {}, true))
        ids << row.value(u"id").toString();
    EXPECT_EQ(ids, (QStringList{u"b"_s, u"d"_s, u"c"_s, u"a"_s, u"e"_s}));

    ids.clear();
    for (const Row& row : arrange(events, {{}, true}, false))
        ids << row.value(u"id").toString();
    // Without the order by rating c stays ahead of d, although its 3 is lower than d's 5; the
    // filter has only taken out a and e.
    EXPECT_EQ(ids, (QStringList{u"b"_s, u"c"_s, u"d"_s}));
}

TEST(TimelineTexts, CutsDescriptionsAfter160CharactersWithoutSplittingAPair)
{
    const QString exact(160, u'x');
    EXPECT_EQ(shortDescription(exact), exact);
    // The limit applies to the text before the mark, so the result is longer than 160 in total.
    EXPECT_EQ(shortDescription(QString(161, u'x')), exact + u" …"_s);
    EXPECT_EQ(shortDescription(u"  kurz  "_s), u"kurz"_s);
    EXPECT_EQ(shortDescription(QVariant()), QString());
    // An emoji whose two halves stand at 160 and 161 is left out whole.
    const QString pair = QString(159, u'x') + u"😏"_s + u"yz"_s;
    // QString counts UTF-16 units and the emoji takes two. A cut after 160 would keep only its
    // first half, which is no valid character, so the cut moves back to 159.
    EXPECT_EQ(shortDescription(pair), QString(159, u'x') + u" …"_s);
    // One that ends at 160 stays.
    const QString fits = QString(158, u'x') + u"😏"_s + u"yz"_s;
    // 158 + 2 is exactly 160, so the emoji is complete at the cut.
    EXPECT_EQ(shortDescription(fits), QString(158, u'x') + u"😏 …"_s);
}

TEST(TimelineTexts, SplitsTagsAndNamesMonthsAndMetaPieces)
{
    EXPECT_EQ(tagPieces(u"Date, , Kino ,Bar"_s), (QStringList{u"Date"_s, u"Kino"_s, u"Bar"_s}));
    EXPECT_TRUE(tagPieces(QVariant()).isEmpty());
    EXPECT_EQ(monthAbbreviation(1), u"JAN"_s);
    EXPECT_EQ(monthAbbreviation(3), u"MÄR"_s);
    EXPECT_EQ(monthAbbreviation(12), u"DEZ"_s);
    // Months count from 1, and a number past 12 gives an empty text.
    EXPECT_EQ(monthAbbreviation(13), QString());

    // A null type falls back to "Ereignis", and an ended contact gets the sign before the name.
    const Row ended{{u"person_name"_s, u"Mia"_s}, {u"contact_ended"_s, 1}, {u"rating"_s, 4}, {u"type_name"_s, {}}};
    EXPECT_EQ(personText(ended), u"⛔ Mia"_s);
    EXPECT_EQ(typeText(ended), u"Ereignis"_s);
    EXPECT_EQ(ratingText(ended), u"4 / 5"_s);
    // This row has no rating key at all, which must read the same as an event without a rating.
    const Row plain{{u"person_name"_s, u"Lena"_s}, {u"contact_ended"_s, 0}, {u"type_name"_s, u"Date"_s}};
    EXPECT_EQ(personText(plain), u"Lena"_s);
    EXPECT_EQ(typeText(plain), u"Date"_s);
    EXPECT_EQ(ratingText(plain), QString());
}

} // namespace
} // namespace flirtdex::timeline
