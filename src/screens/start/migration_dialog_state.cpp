/*
 * Keeps copies of the offered goals, each with a finished progress line, and the set of ticked
 * ids, both replaced together by reset.
 */
#include "screens/start/migration_dialog_state.h"

#include <QVariantMap>

namespace flirtdex {

using namespace Qt::StringLiterals;

void MigrationDialogState::reset(const QVariantList& goals)
{
    _goals.clear();
    _goals.reserve(goals.size());
    for (const QVariant& goal : goals) {
        QVariantMap row = goal.toMap();
        // A goal without a progress value still gets the line, with nothing before the percent
        // sign.
        row.insert(u"progressLine"_s,
                   QString(u"Bisheriger Fortschritt: "_s + row.value(u"progress"_s).toString() + u" %"_s));
        _goals.append(row);
    }
    _selected.clear();
    emit goalsChanged();
    emit selectionChanged();
}

void MigrationDialogState::setSelected(const QString& id, bool selected)
{
    const bool changed = selected ? !_selected.contains(id) : _selected.contains(id);
    if (!changed)
        return;
    if (selected)
        _selected.insert(id);
    else
        _selected.remove(id);
    emit selectionChanged();
}

QStringList MigrationDialogState::selectedIds() const
{
    QStringList ids;
    // Going through the goals gives the result their order; an id ticked without a matching goal
    // stays in the set but is not returned.
    for (const QVariant& goal : _goals) {
        const QString id = goal.toMap().value(u"id"_s).toString();
        if (_selected.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace flirtdex
