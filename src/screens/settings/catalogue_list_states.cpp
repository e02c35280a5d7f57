/*
 * Backs three lists: the rows of one catalogue table, the custom fields and the persons in the
 * trash. Each state fills a row model in load() and hands that same model to the view for its
 * whole life. Edits go to the database first and then call reload(), whether they worked or
 * failed, so rows are not patched by hand. ConfigListPageState needs a known table name before it
 * loads or edits; the other two states have no such selection.
 */
#include "screens/settings/catalogue_list_states.h"

#include "controls/common.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The tables the list page maintains; any other name shows nothing.
const std::array<QString, 4> listTables = {u"statuses"_s, u"event_types"_s, u"tags"_s, u"flirtdex_categories"_s};

// Load, add and remove ask here before a table name reaches the database. The match is exact:
// "tags" passes, while "Tags" and the empty name a new page starts with do not.
bool isListTable(const QString& table)
{
    return std::find(listTables.begin(), listTables.end(), table) != listTables.end();
}

// The trash rows with the two lines a row shows.
class TrashListModel : public RowListModel {
public:
    // In the order of the columns below.
    enum Role : int { Id = firstRole, Name, DeletedAt, PersonId, Title, DeletedText };

    // The last three roles are not read from the trash rows; rowData makes them. A name added here
    // needs its place in Role too, or the cases there answer for the wrong role.
    explicit TrashListModel(QObject* parent)
        : RowListModel({u"id"_s, u"name"_s, u"deleted_at"_s, u"personId"_s, u"title"_s, u"deletedText"_s},
                       u"id"_s, parent)
    {
        // The title is made from the person as well, so it is marked private along with the plain
        // name.
        setPrivateRoles({{u"name"_s, Privacy::Content::Name}, {u"title"_s, Privacy::Content::Name}});
    }

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override
    {
        // An index outside the list goes to the base class, because at() below requires a row that
        // exists.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return RowListModel::rowData(index, role);
        const Row& person = rows().at(index.row());
        switch (role) {
        case PersonId:
            return person.value(u"id").toString();
        case Title:
            return personLabel(person);
        case DeletedText:
            // The outer QString matters where + yields a string builder expression, which could
            // not be returned as a QVariant.
            return QString(u"Gelöscht: "_s + Common::date(person.value(u"deleted_at").toString()));
        default:
            return RowListModel::rowData(index, role);
        }
    }
};

} // namespace

// ---- ConfigListPageState -------------------------------------------------------

ConfigListPageState::ConfigListPageState(QObject* parent)
    : ConfigListPageState(AppDatabase::instance(), parent)
{
}

ConfigListPageState::ConfigListPageState(AppDatabase& database, QObject* parent)
    : PageState(ChangeTopics(ChangeTopic::Catalogue) | ChangeTopic::World, parent, &database)
    , _rows(new RowListModel({u"id"_s, u"name"_s}, u"id"_s, this))
{
}

void ConfigListPageState::setTable(const QString& table)
{
    if (_table == table)
        return;
    _table = table;
    emit tableChanged();
    // Comes after _table is set, so that the read it leads to uses the new name.
    invalidate();
}

// Shares tableChanged with the table, which also refreshes addTitle in bindings. The rows do not
// depend on the title, so nothing is read again.
void ConfigListPageState::setTitle(const QString& title)
{
    if (_title == title)
        return;
    _title = title;
    emit tableChanged();
}

QString ConfigListPageState::addTitle() const
{
    return _title + u" hinzufügen"_s;
}

void ConfigListPageState::load()
{
    // An unknown name empties the list, so rows of the table chosen before do not stay under it.
    if (!isListTable(_table)) {
        _rows->clear();
        return;
    }
    try {
        // When table() throws, setRows is not reached and the rows shown so far remain.
        _rows->setRows(database().table(_table));
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

bool ConfigListPageState::add(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !isListTable(_table))
        return false;
    bool added = false;
    try {
        // addTag reports by its result whether a tag was added. For the other tables success means
        // that insertCategory returned without throwing, hence the flag set after it.
        if (_table == u"tags"_s) {
            added = addTag(database(), trimmed);
        } else {
            database().insertCategory(_table, trimmed);
            added = true;
        }
    } catch (const StoreError&) {
        // A name the table refuses adds nothing; the list says so by itself.
    }
    reload();
    return added;
}

bool ConfigListPageState::remove(const QString& id)
{
    if (!isListTable(_table))
        return false;
    bool removed = false;
    try {
        // A false result passes without a message; a StoreError sends one and leaves removed
        // false.
        removed = deleteCatalogueRow(database(), _table, id);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    reload();
    return removed;
}

// ---- CustomFieldsPageState -----------------------------------------------------

CustomFieldsPageState::CustomFieldsPageState(QObject* parent)
    : CustomFieldsPageState(AppDatabase::instance(), parent)
{
}

CustomFieldsPageState::CustomFieldsPageState(AppDatabase& database, QObject* parent)
    // Settings: the yearly marks.
    : PageState(ChangeTopic::Details | ChangeTopic::Settings | ChangeTopic::World, parent, &database)
    , _fields(new RowListModel({u"id"_s, u"name"_s, u"field_type"_s, u"fieldId"_s, u"yearly"_s}, u"id"_s, this))
{
}

QStringList CustomFieldsPageState::types()
{
    return {u"Text"_s, u"Zahl"_s, u"Datum"_s, u"Ja/Nein"_s};
}

void CustomFieldsPageState::load()
{
    try {
        Rows fields = database().customFields();
        // The rows are completed before the model gets them. If one of the yearly lookups throws,
        // the list keeps its former rows rather than showing half of the marks.
        for (Row& field : fields) {
            // A role named "id" cannot be a delegate's property.
            field.insert(u"fieldId"_s, field.value(u"id"));
            field.insert(u"yearly"_s, database().isYearlyField(field.value(u"id").toString()));
        }
        _fields->setRows(std::move(fields));
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

bool CustomFieldsPageState::add(const QString& name, const QString& type, bool yearly)
{
    const QString trimmed = name.trimmed();
    // The type must equal one of types() exactly, so "datum" is refused before the database is
    // asked.
    if (trimmed.isEmpty() || !types().contains(type))
        return false;
    bool added = false;
    try {
        database().addCustomField(trimmed, type);
        // Set before the yearly mark is tried: if marking fails, the field still exists, so the
        // caller gets true along with the message.
        added = true;
        // The yearly wish counts for "Datum" alone; with "Text" the field is added and the wish
        // dropped.
        if (yearly && type == yearlyType()) {
            // The new field is the last of the list.
            const Rows fields = database().customFields();
            if (!fields.isEmpty())
                database().setYearlyField(fields.last().value(u"id").toString(), true);
        }
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    reload();
    return added;
}

void CustomFieldsPageState::setYearly(const QString& fieldId, bool yearly)
{
    attempt([&] { database().setYearlyField(fieldId, yearly); });
    // Reads the marks again, so the yearly role shows what is stored rather than what was asked
    // for.
    reload();
}

// ---- TrashPageState -------------------------------------------------------------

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

// The common path of restore and purge: a StoreError becomes a message, and the list is read again
// either way. It runs the callable before returning, so callers may capture their arguments by
// reference.
template <typename Change>
void TrashPageState::change(Change run)
{
    try {
        run(database());
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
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
