#pragma once

#include "data/analyses/analyses.h"
#include "data/record_fixture.h"

namespace flirtdex::test {

// A journal with helpers for the analyses: ratings by category position and
// the names of result lists.
class AnalysisTest : public RecordTest {
protected:
    // Saves the person's rating in the default category at that position
    // (range 0 to 10, weight 1).
    void rate(const QString& personId, double value, int position = 0)
    {
        db().saveRating(personId, idAt(QStringLiteral("rating_categories"), position), value);
    }
    [[nodiscard]] static QStringList names(const Rows& rows)
    {
        QStringList result;
        for (const Row& row : rows)
            result << row.value(QStringLiteral("name")).toString();
        return result;
    }
};

} // namespace flirtdex::test
