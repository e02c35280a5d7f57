// The place chart of the ranking profile: points over the period, place 1
// at the top, a gap for every day without a snapshot.
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/rankings/rank_trend.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

const QDate first(2024, 4, 1);
const QDate last(2024, 4, 11);  // ten days: x moves by 0.1 a day

QDate day(int n)
{
    return first.addDays(n);
}

TEST(RankTrend, NoSnapshotYetGivesAnEmptyChartThatSaysSo)
{
    const RankTrend trend = rankTrend({}, first, last);
    EXPECT_TRUE(trend.empty());
    EXPECT_TRUE(trend.segments.isEmpty());
    EXPECT_EQ(trend.firstDate, u"2024-04-01"_s);
    EXPECT_EQ(trend.lastDate, u"2024-04-11"_s);
    EXPECT_EQ(filledLine(trend.summary), u"Noch keine gespeicherten Plätze in diesem Zeitraum."_s);
}

TEST(RankTrend, PlaceOneIsAtTheTopAndOneLineJoinsTheStoredDays)
{
    // Days 0 and 1, then nothing on day 2, then days 3 and 4; day 12 lies outside.
    const RankTrend trend = rankTrend({{day(0), 3}, {day(1), 1}, {day(3), 2}, {day(4), 5}, {day(12), 9}}, first, last);
    ASSERT_EQ(trend.points.size(), 4);
    ASSERT_EQ(trend.segments.size(), 1) << "a day without a snapshot does not break the line";
    ASSERT_EQ(trend.segments[0], trend.points);
    EXPECT_EQ(trend.worst, 5);
    // y: place 1 at 0, the worst place (5) at 1.
    EXPECT_DOUBLE_EQ(trend.segments[0][0].y(), 0.5);
    EXPECT_DOUBLE_EQ(trend.segments[0][1].y(), 0.0);
    EXPECT_DOUBLE_EQ(trend.segments[0][3].y(), 1.0);
    EXPECT_DOUBLE_EQ(trend.segments[0][2].x(), 0.3);
    EXPECT_EQ(filledLine({trend.topLabel}), u"Platz 1"_s);
    EXPECT_EQ(filledLine({trend.bottomLabel}), u"Platz 5"_s);
    EXPECT_EQ(filledLine({trend.bottomLabel}, l10n::italianText), u"Posizione 5"_s);
    EXPECT_EQ(filledLine(trend.summary), u"Platzverlauf von 2024-04-01 bis 2024-04-11: 2024-04-01: Platz 3, 2024-04-02: "
                             "Platz 1, 2024-04-04: Platz 2, 2024-04-05: Platz 5"_s);
    EXPECT_EQ(filledLine(trend.summary, l10n::italianText),
              u"Andamento della posizione dal 2024-04-01 al 2024-04-11: 2024-04-01: posizione 3, 2024-04-02: "
              u"posizione 1, 2024-04-04: posizione 2, 2024-04-05: posizione 5"_s);
}

TEST(RankTrend, AlwaysFirstRunsAlongTheTop)
{
    const RankTrend trend = rankTrend({{day(9), 1}, {day(10), 1}}, first, last);
    ASSERT_EQ(trend.segments.size(), 1);
    EXPECT_DOUBLE_EQ(trend.segments[0][0].y(), 0.0);
    EXPECT_DOUBLE_EQ(trend.segments[0][1].x(), 1.0) << "today at the right edge";
    EXPECT_EQ(filledLine({trend.bottomLabel}), u"Platz 1"_s);
}

} // namespace
} // namespace flirtdex
