#pragma once

// The summaries of the interview analysis page, built from the rows of
// interviewRatingsAnalysis: a match ranking of persons and the categories
// that work best.

#include "data/store_types.h"

#include <QList>
#include <QString>

#include <optional>

namespace flirtdex {

struct InterviewPersonSummary {
    QString personId;
    QString name;
    bool contactEnded = false;
    int count = 0;        // starred answers
    double average = 0;   // mean stars
    qint64 matchIndex = 0;  // average as a percentage of 5 stars, rounded
};

struct InterviewCategorySummary {
    QString name;
    double average = 0;
};

struct InterviewAnalysis {
    QList<InterviewPersonSummary> persons;     // best average first
    QList<InterviewCategorySummary> categories;  // best average first
    // The hint about the weakest match; only with at least two persons.
    std::optional<QString> reflection;
};

// average × 20, rounded halves away from zero: 3.125 gives 63.
[[nodiscard]] qint64 matchIndex(double average);

// Groups the rows by person and by category in the order of first
// occurrence, averages the ratings and sorts by average, highest first; equal
// averages keep the order of first occurrence.
[[nodiscard]] InterviewAnalysis summarizeInterviewRatings(const Rows& rows);

} // namespace flirtdex
