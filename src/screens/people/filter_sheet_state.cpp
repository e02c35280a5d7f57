/*
 * Holds an editable copy of a person filter together with the status list to choose from. begin
 * must run first, since it fills both; after that the setters change the copy and emit changed
 * only when a value really differs. The status is kept as an id, and its index is looked up in the
 * choices whenever it is asked for, so the two cannot drift apart.
 */
#include "screens/people/filter_sheet_state.h"

#include "data/analyses/analysis_text.h"

#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

QVariantMap choice(const QString& id, const QString& name)
{
    return {{u"id"_s, id}, {u"name"_s, name}};
}

} // namespace

void FilterSheetState::begin(const PersonFilter& filter, const Rows& statuses)
{
    _filter = filter;
    _choices = {choice({}, u"Alle Statuswerte"_s)};
    bool found = false;
    for (const Row& status : statuses) {
        const QString id = status.value(u"id").toString();
        found = found || (filter.statusId && *filter.statusId == id);
        _choices << choice(id, status.value(u"name").toString());
    }
    // Shown, not dropped: choosing "Alle Statuswerte" silently would widen a
    // saved filter without the user noticing.
    if (filter.statusId && !found)
        _choices.insert(1, choice(*filter.statusId, u"Status nicht mehr vorhanden"_s));
    // The list is announced before the index, so a view reading statusIndex again already has the
    // new entries.
    emit statusChoicesChanged();
    emit changed();
}

int FilterSheetState::statusIndex() const
{
    if (!_filter.statusId)
        return 0;
    // Starts at 1 because entry 0 stands for no status filter.
    for (qsizetype i = 1; i < _choices.size(); ++i) {
        if (_choices.at(i).toMap().value(u"id"_s).toString() == *_filter.statusId)
            return static_cast<int>(i);
    }
    return 0;
}

void FilterSheetState::setStatusIndex(int index)
{
    if (index < 0 || index >= _choices.size() || index == statusIndex())
        return;
    if (index == 0)
        _filter.statusId.reset();
    else
        _filter.statusId = _choices.at(index).toMap().value(u"id"_s).toString();
    emit changed();
}

void FilterSheetState::setFavoritesOnly(bool on)
{
    if (on == _filter.favoritesOnly)
        return;
    _filter.favoritesOnly = on;
    emit changed();
}

void FilterSheetState::setOnlyWithLocation(bool on)
{
    if (on == _filter.onlyWithLocation)
        return;
    _filter.onlyWithLocation = on;
    emit changed();
}

void FilterSheetState::setMinScore(double value)
{
    // Doubling, rounding and halving gives steps of a half: 7.3 becomes 14.6, then 15, then 7.5.
    // Values outside the range are clamped first, so 12 ends as 10.
    const double snapped = std::round(std::clamp(value, 0.0, 10.0) * 2.0) / 2.0;
    if (snapped == _filter.minScore)
        return;
    _filter.minScore = snapped;
    emit changed();
}

QString FilterSheetState::minScoreText() const
{
    return u"Mindestrating: "_s + oneDecimal(_filter.minScore);
}

} // namespace flirtdex
