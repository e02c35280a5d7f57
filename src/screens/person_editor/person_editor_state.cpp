/*
 * Holds the fields of a person form between opening and confirming. Loading fills them from a row
 * map, reads the statuses and one setting from the database, and only then signals the view. While
 * the user types, the name text decides whether saving is offered, whereas location and notes come
 * back only as arguments of the confirmation. Confirming checks the name again and emits the
 * values as a map.
 */
#include "screens/person_editor/person_editor_state.h"

#include "states/store_action.h"
#include "data/app_database.h"
#include "data/store/settings_keys.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString blankName = u"Bitte gib einen Namen ein."_s;

QString text(const QVariantMap& row, const QString& key)
{
    const QVariant value = row.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// An optional text: trimmed, none (an invalid variant) when blank.
QVariant optionalText(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

} // namespace

PersonEditorState::PersonEditorState(QObject* parent)
    : PersonEditorState(AppDatabase::instance(), parent)
{
}

PersonEditorState::PersonEditorState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

void PersonEditorState::load(const QVariantMap& person)
{
    _isNew = person.isEmpty();
    _name = text(person, u"name"_s);
    _location = text(person, u"location"_s);
    _notes = text(person, u"notes"_s);
    _statuses.clear();
    // Without the statuses the form offers none; the name can still be saved.
    catchStoreError(
        [this] {
            for (const Row& status : _database.table(u"statuses"_s))
                _statuses.append({status.value(u"id"_s).toString(), status.value(u"name"_s).toString()});
            _negativeEventsEnabled = _database.valueOf(config::negativeEvents);
        },
        [this](const StoreError& failure) {
            // If the setting cannot be read after the statuses were, the ones already collected
            // are dropped as well, so a failure never leaves a partial list.
            _statuses.clear();
            emit message(failure.message());
        });
    // A status that was deleted meanwhile is shown, and saved, as none.
    const QString stored = text(person, u"status_id"_s);
    const bool exists = std::any_of(_statuses.cbegin(), _statuses.cend(),
                                    [&](const auto& status) { return status.first == stored; });
    _statusId = exists ? stored : QString();
    // A missing or NULL column converts to 0, so a new person starts with the contact not ended.
    _contactEnded = person.value(u"contact_ended"_s).toInt() == 1;
    // The fields were assigned directly, so the signals are sent by hand, once all of these fields
    // hold their new values. The choices are announced before the status, so that a view can
    // re-read the list before the index that points into it.
    emit loaded();
    emit statusIdChanged();
    emit contactEndedChanged();
    // Going through the setter replaces a name typed earlier, and the save state and hint follow
    // it.
    setTypedName(_name);
}

void PersonEditorState::confirm(const QString& name, const QString& location, const QString& notes)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        emit message(blankName);
        return;
    }
    // No status and blank texts go out as invalid variants: a location of two spaces counts as
    // none, while " Berlin " is sent as "Berlin".
    emit confirmed({
        {u"name"_s, trimmed},
        {u"status_id"_s, _statusId.isEmpty() ? QVariant() : QVariant(_statusId)},
        {u"location"_s, optionalText(location)},
        {u"notes"_s, optionalText(notes)},
        {u"contact_ended"_s, _contactEnded ? 1 : 0},
    });
}

void PersonEditorState::setTypedName(const QString& name)
{
    // Stopping on an unchanged text keeps a two-way binding from signalling back and forth.
    if (name == _typedName)
        return;
    _typedName = name;
    emit typedNameChanged();
}

bool PersonEditorState::canSave() const
{
    return !_typedName.trimmed().isEmpty();
}

QString PersonEditorState::nameHint() const
{
    return canSave() ? QString() : blankName;
}

void PersonEditorState::setStatusId(const QString& id)
{
    if (id == _statusId)
        return;
    _statusId = id;
    emit statusIdChanged();
}

int PersonEditorState::statusIndex() const
{
    for (qsizetype i = 0; i < _statuses.size(); ++i) {
        // The choices start with the entry for no status at index 0, so the list is shifted by
        // one: the second status (i = 1) has index 2.
        if (_statuses.at(i).first == _statusId)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void PersonEditorState::setContactEnded(bool ended)
{
    if (ended == _contactEnded)
        return;
    _contactEnded = ended;
    emit contactEndedChanged();
}

QVariantList PersonEditorState::statusChoices() const
{
    // Its empty id is the value _statusId holds for none, so choosing this entry clears the
    // status.
    QVariantList choices{QVariantMap{{u"id"_s, QString()}, {u"name"_s, u"Ohne Status"_s}}};
    for (const auto& [id, name] : _statuses)
        choices.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}});
    return choices;
}

QString PersonEditorState::heading() const
{
    return _isNew ? u"Neue Person"_s : u"Profil bearbeiten"_s;
}

QString PersonEditorState::intro() const
{
    return _isNew ? u"Lege einen Kontakt an. Status, Ort und Notizen kannst du jederzeit ergänzen."_s
                  : u"Ändere hier die grundlegenden Profildaten. Bewertungen, Timeline und Tags bleiben auf der Profilseite."_s;
}

QString PersonEditorState::headingIcon() const
{
    return _isNew ? u"person_add_outlined"_s : u"edit_outlined"_s;
}

} // namespace flirtdex
