/*
 * Lists the tags with a mark on those a person has, and passes each change of a mark straight to
 * the database. Loading first collects the person's tag ids in a set, then walks the tag table and
 * looks each id up there.
 */
#include "screens/person_detail/tag_dialog_state.h"

#include "data/app_database.h"

#include <QSet>

namespace flirtdex {

using namespace Qt::StringLiterals;

TagDialogState::TagDialogState(QObject* parent)
    : TagDialogState(AppDatabase::instance(), parent)
{
}

TagDialogState::TagDialogState(AppDatabase& database, QObject* parent)
    : PersonTabState(ChangeTopic::Persons | ChangeTopic::Catalogue | ChangeTopic::World, parent, &database)
    , _tags({u"tagId"_s, u"name"_s, u"assigned"_s}, u"tagId"_s)
{
}

void TagDialogState::load()
{
    Rows rows;
    if (!personId().isEmpty()) {
        QSet<QString> assigned;
        for (const Row& tag : database().tagsForPerson(personId()))
            assigned.insert(tag.value(u"id").toString());
        for (const Row& tag : database().table(u"tags"_s)) {
            // The id is taken as text because the set holds text; both sides have to be converted
            // alike to match.
            const QString id = tag.value(u"id").toString();
            rows.append(Row{{u"tagId"_s, id}, {u"name"_s, tag.value(u"name")}, {u"assigned"_s, assigned.contains(id)}});
        }
    }
    _tags.setRows(std::move(rows));
}

void TagDialogState::setAssigned(const QString& tagId, bool assigned)
{
    attempt([&] { database().togglePersonTag(personId(), tagId, assigned); });
}

} // namespace flirtdex
