#include "screens/rankings/rank_trend.h"

#include "l10n/sentence.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

RankTrend rankTrend(const QList<RankSnapshot>& snapshots, QDate first, QDate last)
{
    RankTrend trend;
    trend.firstDate = first.toString(Qt::ISODate);
    trend.lastDate = last.toString(Qt::ISODate);
    QList<RankSnapshot> shown;
    for (const RankSnapshot& snapshot : snapshots) {
        if (snapshot.date >= first && snapshot.date <= last && snapshot.rank > 0)
            shown.append(snapshot);
    }
    if (shown.isEmpty()) {
        trend.summary = {u"Noch keine gespeicherten Plätze in diesem Zeitraum."_s};
        return trend;
    }
    // The axis runs from place 1 at the top down to the worst place shown.
    trend.worst = std::max_element(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
                      return a.rank < b.rank;
                  })->rank;
    trend.topLabel = sentence(u"Platz %1"_s, {u"1"_s});
    trend.bottomLabel = sentence(u"Platz %1"_s, {QString::number(trend.worst)});

    const double span = std::max<qint64>(1, first.daysTo(last));
    const int range = trend.worst - 1;
    trend.summary = {sentence(u"Platzverlauf von %1 bis %2: "_s, {trend.firstDate, trend.lastDate})};
    // One line through every stored day: a place is stored only on the days
    // the rankings were read, so most days have none, and a break at each
    // of them left loose dots instead of a history.
    trend.segments.append(QList<QPointF>());
    for (const RankSnapshot& snapshot : shown) {
        // Always place 1 only: the line runs along the top.
        const QPointF point(double(first.daysTo(snapshot.date)) / span,
                            range == 0 ? 0.0 : double(snapshot.rank - 1) / range);
        trend.segments.last().append(point);
        trend.points.append(point);
        if (trend.summary.size() > 1)
            trend.summary << u", "_s;
        trend.summary << sentence(u"%1: Platz %2"_s,
                                  {snapshot.date.toString(Qt::ISODate), QString::number(snapshot.rank)});
    }
    return trend;
}

} // namespace flirtdex
