/*
 * Holds the offered tags as an ordered list and the chosen ids as a separate set. The two meet
 * only when choices or chosenIds walks the list, so a choice can be made before or without its
 * tag.
 */
#include "controls/tag_choice.h"

#include "data/app_database.h"

#include <QVariantMap>

namespace flirtdex {

using namespace Qt::StringLiterals;

void TagChoice::read(AppDatabase& database)
{
    // Emptied first, so a failing read leaves no earlier tags behind.
    clear();
    const Rows tags = database.table(u"tags"_s);
    for (const Row& tag : tags)
        _tags.append({tag.value(u"id").toString(), tag.value(u"name").toString()});
}

void TagChoice::clear()
{
    _tags.clear();
    _chosen.clear();
}

bool TagChoice::setSelected(const QString& tagId, bool selected)
{
    if (selected == _chosen.contains(tagId))
        return false;
    if (selected)
        _chosen.insert(tagId);
    else
        _chosen.remove(tagId);
    return true;
}

QVariantList TagChoice::choices() const
{
    QVariantList choices;
    for (const auto& [id, name] : _tags)
        choices.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}, {u"selected"_s, _chosen.contains(id)}});
    return choices;
}

QStringList TagChoice::chosenIds() const
{
    QStringList ids;
    // The set has no order of its own; the list supplies it.
    for (const auto& [id, name] : _tags) {
        if (_chosen.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace flirtdex
