/*
 * Counts dated entries into a fixed run of calendar months, then scales each count by the largest
 * one and builds the spoken summary.
 */
#include "screens/statistics/activity_months.h"

#include "data/analyses/analysis_text.h"

#include <QStringList>

namespace flirtdex {

using namespace Qt::StringLiterals;

ActivityMonths activityMonths(const Rows& events, QDate today, int months)
{
    ActivityMonths series;
    if (months < 1 || !today.isValid())
        return series;
    // Starting from day 1 keeps addMonths from clamping the day: 2024-05-17 with 12 months gives
    // 2023-06-01.
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-(months - 1));
    QList<qint64> counts(months, 0);
    for (const Row& event : events) {
        const auto date = readableDate(event.value(u"happened_at"_s));
        if (!date)
            continue;
        // For that start, an entry of February 2024 gets (2024 - 2023) * 12 + 2 - 6 = 8; earlier
        // months come out negative.
        const int index = (date->year() - firstMonth.year()) * 12 + date->month() - firstMonth.month();
        if (index >= 0 && index < months)
            ++counts[index];
    }
    // The peak must be final before the first bar, since every fill divides by it.
    for (const qint64 count : counts)
        series.peak = std::max(series.peak, count);
    QStringList read;
    for (int i = 0; i < months; ++i) {
        const QDate month = firstMonth.addMonths(i);
        const QString label = month.toString(u"MM/yy"_s);
        series.bars.append({label, counts[i], series.peak == 0 ? 0.0 : double(counts[i]) / double(series.peak)});
        read << label + u": "_s + QString::number(counts[i]);
    }
    series.summary = u"Begegnungen pro Monat: "_s + read.join(u", "_s);
    return series;
}

} // namespace flirtdex
