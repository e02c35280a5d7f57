#pragma once

// The texts of the rankings page: a row's movement over the chosen period and
// the chart commentary under the list. Pure functions of ranked rows.

#include "data/store/store_types.h"
#include "l10n/sentence.h"

#include <QString>
#include <QStringList>

namespace flirtdex {

// The movement of a ranked row shown at a place (counted from 1), read from
// its previous_rank: no comparison, unchanged, up or down.
[[nodiscard]] Sentence rankMovement(const Row& row, int place);

// The commentary card: a heading and its sentences. Without any previous_rank
// among the rows it is the card that explains that comparison data are being
// collected (hasComparison false).
struct ChartCommentary {
    bool hasComparison = false;
    Sentence heading;
    // Each sentence whole, the names and numbers as its values.
    QList<Sentence> sentences;

    // The sentences in German, joined by a single space.
    [[nodiscard]] QString text() const;
    // The sentences as the parts of a line (l10n/sentence.h), a " " between them.
    [[nodiscard]] QVariantList parts() const;
};

// Rows in ranking order (their place is their position), days of the period.
[[nodiscard]] ChartCommentary chartCommentary(const Rows& rows, int days);

} // namespace flirtdex
