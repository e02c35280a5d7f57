#pragma once

// The activity bar series of the statistics page: timeline entries per
// calendar month over the last twelve months, ending with the current one.

#include "data/store/store_types.h"

#include <QDate>
#include <QList>
#include <QString>

namespace flirtdex {

struct MonthBar {
    QString label;  // "MM/YY"
    qint64 count = 0;
    double fill = 0;  // count / the largest count of the series; 0 when all are 0
};

struct ActivityMonths {
    QList<MonthBar> bars;  // oldest month first
    qint64 peak = 0;       // the largest count
    // The series read aloud: "Begegnungen pro Monat: 06/23: 2, …".
    QString summary;
};

// events: timeline entries with happened_at; entries whose date cannot be
// read, or that lie outside the months, are not counted.
[[nodiscard]] ActivityMonths activityMonths(const Rows& events, QDate today, int months = 12);

} // namespace flirtdex
