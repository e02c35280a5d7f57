/*
 * Holds the form values of one goal from loading to saving. loadNew or loadGoal first rereads the
 * choice lists and then fills the fields; the choose and set methods change them, and save writes
 * them as a new goal or as an edit, depending on whether a goal id is held. Category and person
 * are kept as ids, with their list indexes derived on demand, and an empty id means no link. Title
 * and description are passed to save by the caller, as the loaded copies do not follow the typing.
 */
#include "screens/flirtdex/goal_dialog_state.h"

#include "controls/formats.h"
#include "states/store_action.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/records.h"
#include "l10n/name_order.h"
#include "controls/flirtdex_app.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Falls back to 2 for a null, non-numeric or out-of-range value: 0 and 7 both give 2, while 4
// stays 4.
int priorityOf(const QVariant& value)
{
    const int priority = isNullValue(value) ? 2 : value.toInt();
    return priority >= 1 && priority <= 4 ? priority : 2;
}

// The form uses an empty string for no choice; the store call gets an empty optional instead.
std::optional<QString> optionalId(const QString& id)
{
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// Gives the first position whose id matches, or -1, which personIndex and loadGoal both rely on.
int indexOf(const QList<QPair<QString, QString>>& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).first == id)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

GoalDialogState::GoalDialogState(QObject* parent)
    : GoalDialogState(AppDatabase::instance(), parent)
{
}

GoalDialogState::GoalDialogState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

void GoalDialogState::readCatalogues()
{
    _categories.clear();
    _persons.clear();
    _tags.clear();
    // Without its catalogues the form offers no category, person or tag.
    catchStoreError(
        [this] {
            for (const Row& category : _database.table(u"flirtdex_categories"_s))
                _categories.append({category.value(u"id").toString(), category.value(u"name").toString()});
            Rows persons = _database.persons();
            // Sorting has to come before the labels are made, because labels[i] is paired with
            // persons[i] by position below.
            l10n::sortByName(persons, FlirtdexApp::currentLanguage(), [](const Row& person) { return personLabel(person); });
            const QStringList labels = distinctPersonLabels(persons);
            for (qsizetype i = 0; i < persons.size(); ++i) {
                const Row& person = persons[i];
                _persons.append({person.value(u"id").toString(),
                                 person.value(u"contact_ended").toInt() == 1 ? u"⛔ "_s + labels[i] : labels[i]});
            }
            _tags.read(_database);
        },
        [this](const StoreError& failure) {
            // The lists may be half filled when the failure comes, for example categories read but
            // persons not, so all three are emptied together.
            _categories.clear();
            _persons.clear();
            _tags.clear();
            emit message(failure.message());
        });
}

void GoalDialogState::loadNew()
{
    readCatalogues();
    _goalId.clear();
    _title.clear();
    _description.clear();
    _priority = 2;
    // Needs the categories just read; with none, the id stays empty and is saved as no category.
    _categoryId = _categories.isEmpty() ? QString() : _categories.first().first;
    _personId.clear();
    _done = false;
    emit loaded();
    emit changed();
    // Brings the typed title in line with the loaded one, so text left from an earlier use of the
    // dialog no longer decides canSave.
    setTypedTitle(_title);
}

void GoalDialogState::loadGoal(const QVariantMap& goal)
{
    // Comes first because it empties the persons and the tags, to which the steps below add.
    readCatalogues();
    const Row row(goal);
    _goalId = row.value(u"id").toString();
    _title = row.value(u"title").toString();
    _description = row.value(u"description").toString();
    _priority = priorityOf(row.value(u"priority"));
    _categoryId = row.value(u"category_id").toString();
    _personId = row.value(u"person_id").toString();
    _done = row.value(u"status").toString() == u"erreicht";
    // A linked person in the trash is not among the active persons: offered
    // under its name, so the dialog shows the link that saving keeps.
    if (!_personId.isEmpty() && indexOf(_persons, _personId) < 0)
        _persons.append({_personId, row.value(u"person_name").toString()});
    // The goal's links among all of them: the list of links is small, and
    // the store offers no narrower read of them.
    for (const Row& link : _database.table(u"flirtdex_tags"_s)) {
        if (link.value(u"flirtdex_id").toString() == _goalId)
            _tags.choose(link.value(u"tag_id").toString());
    }
    emit loaded();
    emit changed();
    setTypedTitle(_title);
}

void GoalDialogState::choosePriority(int index)
{
    // Index 0 to 3 stands for priority 1 to 4, so index 2 stores 3. Choosing the current priority
    // again emits nothing.
    if (index < 0 || index > 3 || index + 1 == _priority)
        return;
    _priority = index + 1;
    emit changed();
}

void GoalDialogState::chooseCategory(int index)
{
    if (index < 0 || index >= _categories.size())
        return;
    _categoryId = _categories.at(index).first;
    emit changed();
}

void GoalDialogState::choosePerson(int index)
{
    // Index 0 is the entry for no person, so the list size itself is still valid: with three
    // persons, index 3 reads element 2.
    if (index < 0 || index > _persons.size())
        return;
    _personId = index == 0 ? QString() : _persons.at(index - 1).first;
    emit changed();
}

void GoalDialogState::setTagSelected(const QString& tagId, bool selected)
{
    if (_tags.setSelected(tagId, selected))
        emit changed();
}

void GoalDialogState::setDone(bool done)
{
    if (done == _done)
        return;
    _done = done;
    emit changed();
}

void GoalDialogState::setTypedTitle(const QString& title)
{
    if (title == _typedTitle)
        return;
    _typedTitle = title;
    emit typedTitleChanged();
}

bool GoalDialogState::canSave() const
{
    return !_typedTitle.trimmed().isEmpty();
}

QString GoalDialogState::titleHint() const
{
    return canSave() ? QString() : u"Bitte gib einen Titel ein."_s;
}

bool GoalDialogState::save(const QString& title, const QString& description)
{
    // The title is checked here on the argument, since canSave looks at the typed title and the
    // two arrive separately.
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString text = description.trimmed();
    const std::optional<QString> optionalText = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    const QStringList tags = _tags.chosenIds();
    try {
        // Only the edit passes the done flag; a new goal is added without it.
        if (editing()) {
            _database.saveFlirtdexEdit(_goalId, {trimmed, optionalText, optionalId(_categoryId),
                                                 optionalId(_personId), _priority, _done, tags});
        } else {
            _database.addFlirtdex(
                {trimmed, optionalText, optionalId(_categoryId), optionalId(_personId), _priority, tags});
        }
    } catch (const StoreError& failure) {
        emit message(failure.message());
        return false;
    }
    return true;
}

QString GoalDialogState::heading() const
{
    return editing() ? u"Flirtdex-Ziel bearbeiten"_s : u"Neues Flirtdex-Ziel"_s;
}

QString GoalDialogState::confirmLabel() const
{
    return editing() ? u"Speichern"_s : u"Erstellen"_s;
}

QString GoalDialogState::titleLabel() const
{
    return editing() ? u"Titel"_s : u"Titel *"_s;
}

QVariantList GoalDialogState::priorityChoices()
{
    return {QVariantMap{{u"value"_s, 1}, {u"name"_s, u"Niedrig · Grün"_s}},
            QVariantMap{{u"value"_s, 2}, {u"name"_s, u"Normal · Blau"_s}},
            QVariantMap{{u"value"_s, 3}, {u"name"_s, u"Hoch · Orange"_s}},
            QVariantMap{{u"value"_s, 4}, {u"name"_s, u"Dringend · Rot"_s}}};
}

QVariantList GoalDialogState::categoryChoices() const
{
    QVariantList choices;
    for (const auto& [id, name] : _categories)
        choices << QVariantMap{{u"id"_s, id}, {u"name"_s, name}};
    return choices;
}

int GoalDialogState::categoryIndex() const
{
    // An id that is not in the list gives -1, yet the id is kept and saved unless another category
    // is chosen.
    return indexOf(_categories, _categoryId);
}

QVariantList GoalDialogState::personChoices() const
{
    QVariantList choices{QVariantMap{{u"id"_s, QString()}, {u"name"_s, u"Keine Person verknüpfen"_s}}};
    for (const auto& [id, label] : _persons)
        choices << QVariantMap{{u"id"_s, id}, {u"name"_s, label}};
    return choices;
}

int GoalDialogState::personIndex() const
{
    // Shifted by one for the leading entry of personChoices; an id that is not found gives -1 + 1
    // = 0, the same as no person.
    return _personId.isEmpty() ? 0 : indexOf(_persons, _personId) + 1;
}

QVariantList GoalDialogState::tagChoices() const
{
    return _tags.choices();
}

} // namespace flirtdex
