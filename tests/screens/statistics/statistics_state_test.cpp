// The statistics page's figures beyond the core ones: the activity bar
// series over the months, the colour bands of the compatibility cards, and
// the page state on a real store.
#include "data/records/records.h"
#include "screens/statistics/activity_months.h"
#include "screens/statistics/compatibility_state.h"
#include "screens/statistics/statistics_page_state.h"
#include "support/world.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

Row entryOn(const char16_t* happenedAt)
{
    return Row{{u"happened_at"_s, QString::fromUtf16(happenedAt)}};
}

TEST(ActivityMonths, CountsTheLastTwelveMonthsEndingWithThisOne)
{
    const ActivityMonths series = activityMonths(
        {entryOn(u"2024-05-31T23:59:59.000"), entryOn(u"2024-05-01T00:00:00.000"), entryOn(u"2024-03-10"),
         entryOn(u"2023-06-01T12:00:00.000"),   // the first month of the series
         entryOn(u"2023-05-31T12:00:00.000"),   // this month last year: outside
         entryOn(u"2024-06-01T00:00:00.000"),   // next month: outside
         entryOn(u"kein Datum")},
        QDate(2024, 5, 15));
    ASSERT_EQ(series.bars.size(), 12);
    EXPECT_EQ(series.bars.first().label, u"06/23"_s);
    EXPECT_EQ(series.bars.last().label, u"05/24"_s);
    EXPECT_EQ(series.bars.first().count, 1);
    EXPECT_EQ(series.bars[9].count, 1);  // 03/24
    EXPECT_EQ(series.bars.last().count, 2);
    EXPECT_EQ(series.peak, 2);
    EXPECT_DOUBLE_EQ(series.bars.last().fill, 1.0);
    EXPECT_DOUBLE_EQ(series.bars.first().fill, 0.5);
    EXPECT_DOUBLE_EQ(series.bars[1].fill, 0.0);
    EXPECT_TRUE(series.summary.startsWith(u"Begegnungen pro Monat: 06/23: 1, 07/23: 0, "_s));
    EXPECT_TRUE(series.summary.endsWith(u"04/24: 0, 05/24: 2"_s));
}

TEST(ActivityMonths, NoEntriesGiveFlatBars)
{
    const ActivityMonths series = activityMonths({}, QDate(2024, 1, 31));
    ASSERT_EQ(series.bars.size(), 12);
    EXPECT_EQ(series.bars.first().label, u"02/23"_s);
    EXPECT_EQ(series.peak, 0);
    for (const MonthBar& bar : series.bars)
        EXPECT_DOUBLE_EQ(bar.fill, 0.0);
}

TEST(CompatibilityCard, TheColourIsChosenOnTheUnroundedScore)
{
    const struct {
        double score;
        const char16_t* band;
        const char16_t* shown;
    } cases[] = {
        {100, u"green", u"100%"},   {75, u"green", u"75%"},    {74.96, u"yellow", u"75%"},
        {74.6, u"yellow", u"75%"},  {55, u"yellow", u"55%"},   {54.99, u"error", u"55%"},
        {49.96, u"error", u"50%"},  {0, u"error", u"0%"},
    };
    for (const auto& c : cases) {
        CompatibilityProfile profile;
        profile.score = c.score;
        profile.dataBasis = 12;
        const Row row = compatibilityCardRow(profile);
        EXPECT_EQ(row.value(u"band"_s).toString(), QString::fromUtf16(c.band)) << c.score;
        EXPECT_EQ(row.value(u"scoreText"_s).toString(), QString::fromUtf16(c.shown)) << c.score;
    }
}

TEST(CompatibilityCard, LinesCountTheMissingDataAndRoundTheFactors)
{
    CompatibilityProfile profile;
    profile.name = u"Mia"_s;
    profile.score = 16.666;
    profile.dataBasis = 12;
    profile.factors = {{u"Profilvollständigkeit"_s, u"1 von 6 hilfreichen Profilangaben vorhanden"_s, 12, 0.285}};
    profile.missing = {u"Keine Profilbewertungen"_s, u"Keine Timeline-Einträge"_s};
    const Row row = compatibilityCardRow(profile);
    EXPECT_EQ(row.value(u"basisLine"_s).toString(), u"12% Datengrundlage · 2 offene Datenpunkte"_s);
    EXPECT_EQ(row.value(u"scoreLine"_s).toString(), u"Score 17% · Datengrundlage 12%"_s);
    const QVariantMap factor = row.value(u"factors"_s).toList().first().toMap();
    EXPECT_EQ(factor.value(u"valueText"_s).toString(), u"29%"_s) << "0.285 rounds half away from zero";
}

class StatisticsState : public ::testing::Test {
protected:
    StatisticsState() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }
    template <typename Page>
    static void settle(Page& page)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 10000));
    }
    test::World world;
};

TEST_F(StatisticsState, ShowsTheEmptyViewUntilSomethingIsEntered)
{
    StatisticsPageState page(world.db());
    page.setActive(true);
    settle(page);
    EXPECT_TRUE(page.empty());
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    settle(page);
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page.meanScore(), u"–"_s);
    EXPECT_EQ(page.distribution()->count(), 0) << "no scored person, no distribution";
    EXPECT_EQ(page.months()->count(), 12);
    ASSERT_EQ(page.statusOverview()->count(), 1);
    EXPECT_EQ(page.statusOverview()->rows().first().value(u"name"_s), u"Ohne Status"_s);
}

TEST_F(StatisticsState, TheCompatibilityPageListsEveryProfileBestFirst)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    world.db().savePerson({{u"name"_s, u"Lena"_s}, {u"notes"_s, u"mag Kino"_s}, {u"location"_s, u"Bern"_s}});
    CompatibilityState page(world.db());
    page.setActive(true);
    settle(page);
    ASSERT_EQ(page.profiles()->count(), 2);
    EXPECT_EQ(page.bestName(), u"Lena"_s);
    EXPECT_EQ(page.bestLine(), u"50% Kompatibilitäts-Score · 12% Datengrundlage"_s);
    EXPECT_EQ(page.profiles()->rows().last().value(u"name"_s), u"Mia"_s);
}

} // namespace
} // namespace flirtdex
