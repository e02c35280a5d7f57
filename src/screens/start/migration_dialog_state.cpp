/*
 * Keeps a list of goals and the set of ids selected from it. goals() masks the titles while
 * privacy is on, but only in copies; selectedIds() reads the unmasked list.
 */
#include "screens/start/migration_dialog_state.h"

#include "states/privacy.h"

#include <QVariantMap>

namespace flirtdex {

using namespace Qt::StringLiterals;

MigrationDialogState::MigrationDialogState(QObject* parent)
    : QObject(parent)
{
    // The titles goals() returns depend on the privacy state, so its change must be announced as a
    // change of goals.
    connect(Privacy::instance(), &Privacy::changed, this, &MigrationDialogState::goalsChanged);
}

QVariantList MigrationDialogState::goals() const
{
    const Privacy* privacy = Privacy::instance();
    if (!privacy->on())
        return _goals;
    QVariantList shown;
    shown.reserve(_goals.size());
    for (const QVariant& goal : _goals) {
        QVariantMap row = goal.toMap();
        row.insert(u"title"_s, privacy->shown(Privacy::Content::Name, row.value(u"title"_s)));
        shown.append(row);
    }
    return shown;
}

void MigrationDialogState::reset(const QVariantList& goals)
{
    _goals = goals;
    // Cleared before both signals, so a listener does not find ids selected from the former goals.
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
    // Walking _goals gives the ids in list order and leaves out selected ids that no goal has.
    QStringList ids;
    for (const QVariant& goal : _goals) {
        const QString id = goal.toMap().value(u"id"_s).toString();
        if (_selected.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace flirtdex
