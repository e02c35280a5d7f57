#pragma once

// The summaries of the interview analysis page, built from the rows of
// interviewRatingsAnalysis: a match ranking of persons and the categories
// that work best.

#include <QList>
#include <QString>

#include <optional>

namespace flirtdex {

// One starred answer of an active person, as interviewRatingsAnalysis reads it.
struct InterviewRating {
    QString personId;
    QString personName;  // "Ohne Namen" when the name is NULL or empty
    bool contactEnded = false;  // always false while negative events are off
    QString category;
    QString question;
    int rating = 0;  // 1 to 5
};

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
[[nodiscard]] InterviewAnalysis summarizeInterviewRatings(const QList<InterviewRating>& rows);

} // namespace flirtdex
