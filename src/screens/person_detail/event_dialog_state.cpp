/*
 * Holds the form for a new or an existing event and writes it to the store. loadNew or loadEvent
 * comes first: it sets the mode, reads the types afresh, fills the fields and then announces them.
 * The choosing methods change one field each and emit its signal. The final texts are passed to
 * save by the caller, while the typed title only drives canSave and the title hint. Store failures
 * leave through the message signal.
 */
#include "screens/person_detail/event_dialog_state.h"

#include "states/store_action.h"
#include "data/app_database.h"
#include "data/records/records.h"
#include "controls/date_picker_state.h"

#include <chrono>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

TimePoint timePoint(const QDateTime& at)
{
    return TimePoint(std::chrono::milliseconds(at.toMSecsSinceEpoch()));
}

QString textOf(const QVariantMap& row, const QString& key)
{
    const QVariant value = row.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// Blank text becomes no value: "  " gives nullopt, " Kino " gives "Kino".
std::optional<QString> optionalTrimmed(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

EventDialogState::EventDialogState(QObject* parent)
    : EventDialogState(AppDatabase::instance(), parent)
{
}

EventDialogState::EventDialogState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

QDateTime EventDialogState::now() const
{
    // The time comes from the database's clock, so the default date and the end of the picker's
    // range follow the same source.
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(_database.now().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(since.count());
}

void EventDialogState::readCatalogues()
{
    _types.clear();
    _tags.clear();
    // Without its catalogues the form offers no type, and "Speichern" waits.
    catchStoreError(
        [this] {
            for (const Row& type : _database.table(u"event_types"_s))
                _types.append({type.value(u"id").toString(), type.value(u"name").toString()});
            _tags.read(_database);
        },
        [this](const StoreError& failure) {
            // The failure may come after some types were already read. Both lists are emptied so
            // the form does not offer half a catalogue.
            _types.clear();
            _tags.clear();
            emit message(failure.message());
        });
}

void EventDialogState::loadNew(const QString& personId)
{
    _editing = false;
    _personId = personId;
    _eventId.clear();
    _title.clear();
    _description.clear();
    readCatalogues();
    // Needs the types just read. The new form has no "Ohne Typ" entry, so 0 is the first real type
    // and -1 means there is none.
    _typeIndex = _types.isEmpty() ? -1 : 0;
    _rating = 0;
    _date = now();
    // The signals come after all fields but the typed title are set, so a binding that reads
    // several of them on one signal does not mix two events.
    emit loaded();
    emit typeChanged();
    emit tagsChanged();
    emit ratingChanged();
    emit dateChanged();
    // This emits only when the text differs from the last one typed. canSaveChanged follows
    // separately, because the mode or the type may have changed under an equal title.
    setTypedTitle(_title);
    emit canSaveChanged();
}

void EventDialogState::loadEvent(const QVariantMap& event)
{
    _editing = true;
    _eventId = textOf(event, u"id"_s);
    _personId = textOf(event, u"person_id"_s);
    _title = textOf(event, u"title"_s);
    _description = textOf(event, u"description"_s);
    readCatalogues();
    // readCatalogues has just filled the tags, but the edit form offers none.
    _tags.clear();
    // "Ohne Typ" is entry 0; a type deleted meanwhile reads as none.
    _typeIndex = 0;
    const QString stored = textOf(event, u"type_id"_s);
    for (qsizetype i = 0; i < _types.size(); ++i) {
        // The entry "Ohne Typ" moves the types up by one: a stored type at position 2 of _types
        // becomes index 3.
        if (!stored.isEmpty() && _types.at(i).first == stored)
            _typeIndex = static_cast<int>(i) + 1;
    }
    const QVariant rating = event.value(u"rating"_s);
    // A stored rating outside the range is pulled into it, 7 to 5 and -1 to 0; a missing one reads
    // as 0, no rating.
    _rating = rating.isValid() && !rating.isNull() ? std::clamp(rating.toInt(), 0, 5) : 0;
    TimePoint happened;
    _date = parseTimestamp(textOf(event, u"happened_at"_s), happened)
                ? QDateTime::fromMSecsSinceEpoch(
                      std::chrono::duration_cast<std::chrono::milliseconds>(happened.time_since_epoch()).count())
                : now();
    emit loaded();
    emit typeChanged();
    emit tagsChanged();
    emit ratingChanged();
    emit dateChanged();
    setTypedTitle(_title);
    emit canSaveChanged();
}

QString EventDialogState::heading() const
{
    return _editing ? u"Ereignis bearbeiten"_s : u"Neues Ereignis"_s;
}

QVariantList EventDialogState::typeChoices() const
{
    QVariantList choices;
    // The extra entry shifts the indexes of the edit form by one; loadEvent, typeId and chooseType
    // all reckon with it.
    if (_editing)
        choices.append(QVariantMap{{u"id"_s, QString()}, {u"name"_s, u"Ohne Typ"_s}});
    for (const auto& [id, name] : _types)
        choices.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}});
    return choices;
}

QString EventDialogState::typeId() const
{
    // In the edit form index 0 becomes -1 and gives an empty id, and index 1 gives the first type.
    // In the new form the index is used as it stands, and -1 gives an empty id as well.
    const int position = _editing ? _typeIndex - 1 : _typeIndex;
    return position >= 0 && position < _types.size() ? _types.at(position).first : QString();
}

void EventDialogState::chooseType(int index)
{
    // With three types the edit form takes 0 to 3 and the new form 0 to 2. Another index, or the
    // current one, changes nothing and emits nothing.
    const int count = static_cast<int>(_types.size()) + (_editing ? 1 : 0);
    if (index < 0 || index >= count || index == _typeIndex)
        return;
    _typeIndex = index;
    emit typeChanged();
    emit canSaveChanged();
}

QVariantList EventDialogState::tagChoices() const
{
    return _tags.choices();
}

void EventDialogState::setTagSelected(const QString& tagId, bool selected)
{
    if (_tags.setSelected(tagId, selected))
        emit tagsChanged();
}

QVariantList EventDialogState::ratingChoices()
{
    // The entry at index n stands for n stars, so chooseRating can store the index as the rating.
    // Index 3 reads "★★★ 3/5".
    QVariantList choices{QVariantMap{{u"stars"_s, 0}, {u"name"_s, u"Keine Bewertung"_s}}};
    for (int n = 1; n <= 5; ++n)
        choices.append(QVariantMap{{u"stars"_s, n},
                                   {u"name"_s, QString(QString(n, u'★') + u' ' + QString::number(n) + u"/5"_s)}});
    return choices;
}

void EventDialogState::chooseRating(int index)
{
    // An index of -1 counts as no rating.
    const int rating = std::clamp(index, 0, 5);
    if (rating == _rating)
        return;
    _rating = rating;
    emit ratingChanged();
}

void EventDialogState::preparePicker(DatePickerState* picker) const
{
    if (!picker)
        return;
    picker->setFirst(firstDate());
    picker->setLast(lastDate());
    picker->setSelected(date());
}

void EventDialogState::pickDate(const DatePickerState* picker)
{
    if (picker)
        pickDate(picker->selected());
}

void EventDialogState::pickDate(QDate day)
{
    // Both ends of the range are allowed.
    if (!day.isValid() || day < firstDate() || day > lastDate())
        return;
    // Picking a day drops the time of day. An event edited without picking one keeps the time
    // loadEvent read.
    _date = day.startOfDay();
    emit dateChanged();
}

QString EventDialogState::dateLabel() const
{
    return u"Datum: "_s + _date.date().toString(u"yyyy-MM-dd"_s);
}

QDate EventDialogState::lastDate() const
{
    // Counted in seconds, not as a calendar year: from noon on 1 January 2024, a leap year, it
    // ends on 31 December 2024.
    return now().addSecs(365LL * 24 * 3600).date();
}

bool EventDialogState::save(const QString& title, const QString& description)
{
    // The title passed in is tested, not the typed one canSave looks at, so this check holds
    // whatever the button allowed.
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return false;
    // No rating is stored as a missing value, not as 0 stars.
    const std::optional<int> rating = _rating > 0 ? std::optional<int>(_rating) : std::nullopt;
    const QString type = typeId();
    const auto report = [this](const StoreError& failure) { emit message(failure.message()); };
    if (_editing) {
        return catchStoreError(
            [&] {
                // Neither the person nor the tags are handed over, and "Ohne Typ" goes to the
                // store as a missing type.
                _database.updateEvent(_eventId,
                                      {.title = trimmed,
                                       .description = optionalTrimmed(description),
                                       .typeId = type.isEmpty() ? std::nullopt : std::optional<QString>(type),
                                       .happenedAt = timePoint(_date),
                                       .rating = rating});
            },
            report);
    }
    // Only a new event needs a type; the edit has returned above.
    if (type.isEmpty())
        return false;
    const QStringList tagIds = _tags.chosenIds();
    return catchStoreError(
        [&] {
            _database.addEvent({.personId = _personId,
                                .typeId = type,
                                .title = trimmed,
                                .description = optionalTrimmed(description),
                                .happenedAt = timePoint(_date),
                                .rating = rating,
                                .tagIds = tagIds});
        },
        report);
}

void EventDialogState::setTypedTitle(const QString& title)
{
    if (title == _typedTitle)
        return;
    _typedTitle = title;
    // The title hint is refreshed by this signal, canSave by the next one.
    emit typedTitleChanged();
    emit canSaveChanged();
}

bool EventDialogState::canSave() const
{
    return !_typedTitle.trimmed().isEmpty() && (_editing || !typeId().isEmpty());
}

QString EventDialogState::titleHint() const
{
    return _typedTitle.trimmed().isEmpty() ? u"Bitte gib einen Titel ein."_s : QString();
}

QString EventDialogState::typeHint() const
{
    // The edit form needs no hint, since "Ohne Typ" can be chosen there even without any types.
    return !_editing && _types.isEmpty() ? u"Lege zuerst in den Einstellungen Ereignistypen an."_s : QString();
}

} // namespace flirtdex
