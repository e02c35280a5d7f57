#pragma once

// A person's place over a period as a line chart: points from the stored
// daily snapshots, place 1 at the top, one line through all of them (days
// without a snapshot are days the rankings were not read, not days without
// a place). Coordinates are fractions of the plot (x 0..1 left to right over
// the period, y 0..1 top to bottom), so the view only scales them.

#include "data/analyses/ranking_history.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace flirtdex {

struct RankTrend {
    // The lines to draw: one through every snapshot, oldest first (none
    // without snapshots).
    QList<QList<QPointF>> segments;
    QList<QPointF> points;  // every snapshot, for the dots
    int worst = 0;  // the worst place shown; 0 without snapshots
    QString firstDate;  // the period's first and last day, as dates are shown
    QString lastDate;
    // The axis' ends as sentences (l10n/sentence.h): "Platz %1" with 1 at
    // the top and the worst place at the bottom.
    QVariant topLabel;
    QVariant bottomLabel;
    // What the chart shows, read aloud, as the parts of a line: the period
    // and every stored place.
    QVariantList summary;

    [[nodiscard]] bool empty() const { return points.isEmpty(); }
};

// snapshots: the person's stored places from first to last, oldest first.
[[nodiscard]] RankTrend rankTrend(const QList<RankSnapshot>& snapshots, QDate first, QDate last);

} // namespace flirtdex
