#include "screens/start/migration_dialog_state.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

void MigrationDialogState::reset(const QVariantList& goals)
{
    _goals = goals;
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
    for (const QVariant& goal : _goals) {
        const QString id = goal.toMap().value(u"id"_s).toString();
        if (_selected.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace flirtdex
