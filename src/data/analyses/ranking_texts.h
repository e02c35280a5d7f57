#pragma once

// The texts of the rankings page: a row's movement over the chosen period and
// the chart commentary under the list. Pure functions of ranked rows.

#include "data/store/store_types.h"

#include <QString>
#include <QStringList>

namespace flirtdex {

// The movement of a ranked row shown at a place (counted from 1), read from
// its previous_rank: no comparison, unchanged, up or down.
[[nodiscard]] QString rankMovement(const Row& row, int place);

// The commentary card: a heading and its sentences. Without any previous_rank
// among the rows it is the card that explains that comparison data are being
// collected (hasComparison false).
struct ChartCommentary {
    bool hasComparison = false;
    QString heading;
    // The sentences in the pieces the view translates one by one: the fixed
    // words apart from names and numbers, the sentences apart by a " " piece.
    QStringList pieces;

    // The sentences joined by a single space.
    [[nodiscard]] QString text() const { return pieces.join(QString()); }
    // Adds a sentence given as its pieces.
    void say(const QStringList& sentencePieces);
};

// Rows in ranking order (their place is their position), days of the period.
[[nodiscard]] ChartCommentary chartCommentary(const Rows& rows, int days);

} // namespace flirtdex
