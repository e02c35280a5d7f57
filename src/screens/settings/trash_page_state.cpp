/*
 * Shows the persons in the trash and takes them out of it or deletes them for good. The rows hold
 * what the store returned; the label and the deletion line are worked out only when the model is
 * asked for them. restore() and purge() go through change(), which turns a store failure into a
 * message and then asks for a reload.
 */
#include "screens/settings/trash_page_state.h"

#include "controls/formats.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The trash rows with the two lines a row shows.
class TrashListModel : public RowListModel {
public:
    // In the order of the columns below.
    enum Role : int { Id = firstRole, Name, DeletedAt, PersonId, Title, DeletedText };

    // The names must follow the order of Role: PersonId is firstRole + 3 and so the fourth name,
    // personId.
    explicit TrashListModel(QObject* parent)
        : RowListModel({u"id"_s, u"name"_s, u"deleted_at"_s, u"personId"_s, u"title"_s, u"deletedText"_s},
                       u"id"_s, parent)
    {
        // Both roles can show the person's name, so both fall under the same privacy kind.
        setPrivateRoles({{u"name"_s, Privacy::Content::Name}, {u"title"_s, Privacy::Content::Name}});
    }

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override
    {
        // rows().at() below needs an index within the list; any other index is left to the base
        // class.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return RowListModel::rowData(index, role);
        const Row& person = rows().at(index.row());
        switch (role) {
        case PersonId:
            return person.value(u"id").toString();
        case Title:
            return personLabel(person);
        case DeletedText:
            return QString(u"Gelöscht: "_s + Formats::date(person.value(u"deleted_at").toString()));
        default:
            return RowListModel::rowData(index, role);
        }
    }
};

} // namespace

TrashPageState::TrashPageState(QObject* parent)
    : TrashPageState(AppDatabase::instance(), parent)
{
}

TrashPageState::TrashPageState(AppDatabase& database, QObject* parent)
    : PageState(ChangeTopics(ChangeTopic::Persons) | ChangeTopic::World, parent, &database)
    , _persons(new TrashListModel(this))
{
}

void TrashPageState::load()
{
    try {
        _persons->setRows(database().trash());
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

template <typename Change>
void TrashPageState::change(Change run)
{
    try {
        run(database());
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    // Follows success and failure alike, so the list is brought back to the store's state either
    // way.
    reload();
}

void TrashPageState::restore(const QString& personId)
{
    change([&](AppDatabase& db) { db.restorePerson(personId); });
}

void TrashPageState::purge(const QString& personId)
{
    change([&](AppDatabase& db) { db.purgePerson(personId); });
}

} // namespace flirtdex
