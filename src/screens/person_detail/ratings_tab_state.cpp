/*
 * Supplies the slider rows for a person's ratings and stores a slider's new value. Loading turns
 * each category's largest value into a slider range and then fits the stored value into that
 * range. Saving uses the person currently set and runs inside the shared error handling.
 */
#include "screens/person_detail/ratings_tab_state.h"

#include "data/app_database.h"

#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

RatingsTabState::RatingsTabState(QObject* parent)
    : RatingsTabState(AppDatabase::instance(), parent)
{
}

RatingsTabState::RatingsTabState(AppDatabase& database, QObject* parent)
    : PersonTabState(ChangeTopic::Ratings | ChangeTopic::Catalogue | ChangeTopic::World, parent, &database)
    , _categories({u"categoryId"_s, u"name"_s, u"maximum"_s, u"steps"_s, u"position"_s}, u"categoryId"_s)
{
}

RatingsTabState::Scale RatingsTabState::scaleFor(const QVariant& maxValue)
{
    bool numeric = false;
    const double max = maxValue.toDouble(&numeric);
    // 10 gives 10 steps, and 7.5 gives 7 steps with the end at 7.5. Below 1 there is a single
    // step: 0.5 keeps its end at 0.5, while 0, a negative number or text ends at 1.
    if (!numeric || !std::isfinite(max) || max < 1)
        return {max > 0 && std::isfinite(max) ? max : 1.0, 1};
    // A step count beyond any slider's width would only mean a frozen view.
    const double whole = std::min(std::floor(max), 100000.0);
    return {max, static_cast<int>(whole)};
}

void RatingsTabState::load()
{
    Rows rows;
    if (!personId().isEmpty()) {
        for (const Row& category : database().ratingsFor(personId())) {
            const Scale scale = scaleFor(category.value(u"max_value"));
            const QVariant stored = category.value(u"value");
            // Unrated counts as 0. The clamp below affects only what is shown: a stored 12 with a
            // maximum of 10 appears as 10.
            const double value = stored.isValid() && !stored.isNull() ? stored.toDouble() : 0.0;
            rows.append(Row{{u"categoryId"_s, category.value(u"id")},
                            {u"name"_s, category.value(u"name")},
                            {u"maximum"_s, scale.maximum},
                            {u"steps"_s, scale.steps},
                            {u"position"_s, std::clamp(value, 0.0, scale.maximum)}});
        }
    }
    _categories.setRows(std::move(rows));
}

void RatingsTabState::save(const QString& categoryId, double value)
{
    attempt([&] { database().saveRating(personId(), categoryId, value); });
}

} // namespace flirtdex
