#include "screens/timeline/timeline_page_state.h"

#include "states/when_done.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "l10n/name_order.h"
#include "controls/flirtdex_app.h"
#include "data/records/records.h"
#include "controls/date_picker_state.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

#include <numeric>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Events, the persons' names and the contact-ended switch among the settings.
// Language: the person choices are in its order of names.
constexpr ChangeTopics pageTopics =
    ChangeTopic::Events | ChangeTopic::Persons | ChangeTopic::Settings | ChangeTopic::Language;

// Lower end of the allowed days, used both for the picker and for the check in setBound, so the
// two cannot drift apart.
const QDate firstDay{2000, 1, 1};

// What a read hands to the GUI thread, prepared on the worker.
struct ReadEvents {
    Rows all;
    QHash<QString, Row> byId;
    QList<QPair<QString, QString>> persons;  // id and name, in the language's order of names
    QVariantList choices;  // "Alle Personen", then the persons
};

QVariantMap personChoiceEntry(const QString& value, const QString& label, const QString& suffix = {})
{
    return {{u"value"_s, value}, {u"label"_s, label}, {u"suffix"_s, suffix}};
}

ReadEvents readEvents(StoreReader store, const QString& language)
{
    ReadEvents read;
    read.all = store.events();
    read.byId.reserve(read.all.size());
    QSet<QString> seen;
    for (const Row& event : std::as_const(read.all)) {
        read.byId.insert(event.value(u"id").toString(), event);
        const QString person = event.value(u"person_id").toString();
        if (!seen.contains(person)) {
            seen.insert(person);
            read.persons.append({person, event.value(u"person_name").toString()});
        }
    }
    // Every person choice lists the names as the language orders them.
    l10n::sortByName(read.persons, language, [](const QPair<QString, QString>& person) { return person.second; });
    read.choices.reserve(read.persons.size() + 2);
    read.choices << personChoiceEntry({}, u"Alle Personen"_s);
    for (const auto& [id, name] : std::as_const(read.persons))
        read.choices << personChoiceEntry(id, name);
    // Two persons of the same name are told apart by place or status, which
    // only the person rows hold: read them only when a name repeats.
    QSet<QString> names;
    bool repeated = false;
    for (const auto& [id, name] : std::as_const(read.persons)) {
        if (names.contains(name)) {
            repeated = true;
            break;
        }
        names.insert(name);
    }
    if (repeated) {
        QHash<QString, Row> byId;
        for (const Row& person : store.persons())
            byId.insert(person.value(u"id").toString(), person);
        QList<Row> persons;
        for (const auto& [id, name] : std::as_const(read.persons))
            persons.append(byId.value(id, Row{{u"name"_s, name}}));
        const QStringList labels = distinctPersonLabels(persons);
        for (qsizetype i = 0; i < labels.size(); ++i)
            read.choices[i + 1] = personChoiceEntry(read.persons[i].first, labels[i]);
    }
    return read;
}

struct Arranged {
    RowListModel::Prepared rows;
    // Events that passed the filter, counted before grouping. With ten events in two years and the
    // year holding four of them closed, this is 10 although the list has two headers and six event
    // rows. noMatch relies on it, so closing every year does not look like a filter without
    // matches.
    qsizetype shown = 0;
};

QString dayLabel(const std::optional<QDate>& day, const QString& none)
{
    return day ? day->toString(u"yyyy-MM-dd"_s) : none;
}

// The newest entries, as many as a long screen shows.
constexpr int firstLookRows = 200;

// The newest entries and the list they make, grouped with each year's count
// of every entry.
struct FirstLook {
    Rows events;
    RowListModel::Prepared rows;
};

} // namespace

TimelinePageState::TimelinePageState(QObject* parent)
    : TimelinePageState(AppDatabase::instance(), parent)
{
}

TimelinePageState::TimelinePageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(pageTopics, parent, &database)
    , _entries(new TimelineListModel(this))
{
}

// Rebuilds the entries from the last read and the current filter. Call it after either changes,
// because personIndex and the extra entry depend on both.
void TimelinePageState::updateChoices()
{
    // Made on the worker with the read: shared here, not built again.
    QVariantList choices = _personChoices;
    // Nothing has been read yet, or the first read failed: index 0 still needs an entry.
    if (choices.isEmpty())
        choices << personChoiceEntry({}, u"Alle Personen"_s);
    const int index = personIndex();
    // A chosen person whose events are all gone stays chosen, and says so.
    if (!_filter.personId.isEmpty() && index == static_cast<int>(_persons.size()) + 1)
        choices << personChoiceEntry(_filter.personId, _chosenName, u" (keine Einträge)"_s);
    // Both must match: a reload can move the chosen person to another index, or rename someone
    // while the index stays.
    if (index == _choiceIndex && choices == _choices)
        return;
    _choices = std::move(choices);
    _choiceIndex = index;
    emit choicesChanged();
}

QVariantMap TimelinePageState::personChoice() const
{
    // Before the first updateChoices the list is empty, and value() then yields an empty map
    // instead of failing.
    return _choices.value(_choiceIndex).toMap();
}

// Position in the choices, where entry 0 stands for everyone. With three persons the results 1 to
// 3 name them, and 4 means the chosen one is not among them.
int TimelinePageState::personIndex() const
{
    if (_filter.personId.isEmpty())
        return 0;
    for (qsizetype i = 0; i < _persons.size(); ++i) {
        if (_persons.at(i).first == _filter.personId)
            return static_cast<int>(i) + 1;
    }
    return static_cast<int>(_persons.size()) + 1;
}

void TimelinePageState::choosePerson(int index)
{
    QString id;
    QString name;
    // Choices are one ahead of _persons, so index 2 picks _persons.at(1). Zero and negative
    // indexes leave the id empty, which clears the filter.
    if (index > 0 && index <= _persons.size()) {
        id = _persons.at(index - 1).first;
        name = _persons.at(index - 1).second;
    } else if (index > 0) {
        return;  // the entry of the chosen person without events: nothing changes
    }
    if (id == _filter.personId)
        return;
    _filter.personId = id;
    // Remembered because after a later reload _persons may no longer hold this name, while
    // updateChoices still has to label the entry.
    _chosenName = name;
    updateChoices();
    emit filterChanged();
    show(Apply::Reset);
}

void TimelinePageState::setRatedOnly(bool on)
{
    if (on == _filter.rated)
        return;
    _filter.rated = on;
    emit filterChanged();
    show(Apply::Reset);
}

void TimelinePageState::setByRating(bool on)
{
    if (on == _byRating)
        return;
    _byRating = on;
    emit filterChanged();
    show(Apply::Reset);
}

QString TimelinePageState::fromLabel() const
{
    return dayLabel(_filter.from, u"Von Datum"_s);
}

QString TimelinePageState::toLabel() const
{
    return dayLabel(_filter.to, u"Bis Datum"_s);
}

void TimelinePageState::toggleYear(const QString& year)
{
    // remove() reports whether the year was in the set, so a single lookup decides between opening
    // and closing.
    if (!_collapsed.remove(year))
        _collapsed.insert(year);
    show();
}

QDate TimelinePageState::today() const
{
    // The day comes from the database's clock, converted to local time, as in lastDay.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(database().now().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count()).date();
}

QDate TimelinePageState::lastDay() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(database().now().time_since_epoch());
    // Adds 365 days as seconds, not a calendar year: from noon on 10 January 2024 the result is 9
    // January 2025, since 2024 has a leap day.
    return QDateTime::fromMSecsSinceEpoch(ms.count()).addSecs(365LL * 24 * 3600).date();
}

void TimelinePageState::preparePicker(DatePickerState* picker, bool toDate) const
{
    if (!picker)
        return;
    picker->setFirst(firstDay);
    picker->setLast(lastDay());
    const std::optional<QDate>& bound = toDate ? _filter.to : _filter.from;
    picker->setSelected(bound.value_or(today()));
}

void TimelinePageState::pickDate(const DatePickerState* picker, bool toDate)
{
    if (picker)
        setBound(picker->selected(), toDate);
}

void TimelinePageState::setBound(QDate day, bool toDate)
{
    // The range is checked again here because setBound is public and can be called without a
    // prepared picker.
    if (!day.isValid() || day < firstDay || day > lastDay())
        return;
    // A reference into the filter, so the assignment below changes the filter itself. An unset
    // bound never equals a valid day.
    std::optional<QDate>& bound = toDate ? _filter.to : _filter.from;
    if (bound == day)
        return;
    bound = day;
    emit filterChanged();
    show(Apply::Reset);
}

void TimelinePageState::clearBound(bool toDate)
{
    std::optional<QDate>& bound = toDate ? _filter.to : _filter.from;
    if (!bound)
        return;
    bound.reset();
    emit filterChanged();
    show(Apply::Reset);
}

QVariantMap TimelinePageState::eventAt(int position) const
{
    // The list row supplies only its key; the full event comes from _byId. A key that is no event
    // id gives a default-constructed row.
    const QString id = _entries->get(position).value(u"key"_s).toString();
    return _byId.value(id).toMap();
}

void TimelinePageState::deleteEvent(const QString& id)
{
    DeletedRecord deleted;
    if (attempt([&] { deleted = database().deleteEvent(id); }))
        offerUndo(std::move(deleted), u"Timeline-Eintrag gelöscht."_s);
}

void TimelinePageState::load()
{
    ++_changes;
    BackgroundPageState::load();
}

void TimelinePageState::startRead()
{
    startFirstLook();
    read([language = FlirtdexApp::currentLanguage()](StoreReader store) { return readEvents(store, language); },
         [this](ReadEvents result) {
             // The last read's rows go on a worker: freeing them is as long
             // as reading them.
             freeElsewhere(std::pair(std::exchange(_all, std::move(result.all)),
                                     std::exchange(_byId, std::move(result.byId))));
             _persons = std::move(result.persons);
             _personChoices = std::move(result.choices);
             showRead();
         });
}

void TimelinePageState::startFirstLook()
{
    // Shown as they are, the newest entries are the top of the list only
    // without a filter, in the order by date and with every year open.
    const auto plain = [this] { return _filter == timeline::Filter{} && !_byRating && _collapsed.isEmpty(); };
    if (_lookedFirst || _read || _arranged || !plain())
        return;
    _lookedFirst = true;
    const int changes = _changes;
    auto look = database().readInBackground([key = _entries->keyColumn(), from = _firstLookFrom](StoreReader store) {
        FirstLook first;
        const QHash<QString, qsizetype> counts = store.eventsPerYear();
        if (std::accumulate(counts.cbegin(), counts.cend(), qsizetype(0)) < from)
            return first;  // the whole list is read about as soon
        first.events = store.newestEvents(firstLookRows);
        first.rows = RowListModel::prepare(TimelineListModel::grouped(first.events, {}, &counts), key);
        return first;
    });
    whenDone(look, this, [this, changes, plain](const QFuture<FirstLook>& done) {
        // The whole list came first, a change made the look stale, or the
        // user chose a filter meanwhile: the whole read shows the list.
        if (_read || _arranged || changes != _changes || !plain()) {
            dropElsewhere(done);
            return;
        }
        FirstLook first;
        try {
            first = takeResult(done);
        } catch (const StoreError&) {
            return;  // the whole read says what failed
        }
        if (first.events.isEmpty())
            return;  // no entry: the whole read shows the empty view
        // The detail page of an entry shown is open to it already.
        for (const Row& event : std::as_const(first.events))
            _byId.insert(event.value(u"id").toString(), event);
        _shown = first.events.size();
        _entries->resetEvents(std::move(first.rows), today());
        _arranged = true;
        emit loadingChanged();
        emit listChanged();
    });
}

void TimelinePageState::readFailed(const StoreError& failure)
{
    emit message(failure.message());
    showRead();
}

void TimelinePageState::showRead()
{
    _read = true;
    updateChoices();
    show();
}

void TimelinePageState::setArranging(bool arranging)
{
    if (arranging == _arranging)
        return;
    _arranging = arranging;
    emit loadingChanged();
}

void TimelinePageState::show(Apply apply)
{
    if (!_read)
        return;
    const int arrangement = ++_arrangement;
    setArranging(true);
    // In place, most rows stay as shown: the worker finds them, so that the
    // GUI thread compares only what changed. A reset shows every row anew.
    const bool inPlace = apply == Apply::InPlace;
    auto work = QtConcurrent::run([all = _all, filter = _filter, byRating = _byRating, collapsed = _collapsed,
                                   key = _entries->keyColumn(),
                                   shown = inPlace ? _entries->shown() : RowListModel::Shown()]() {
        const Rows arranged = timeline::arrange(all, filter, byRating);
        return Arranged{RowListModel::prepare(TimelineListModel::grouped(arranged, collapsed), key, shown),
                        arranged.size()};
    });
    whenDone(work, this, [this, arrangement, apply](const QFuture<Arranged>& done) {
        if (arrangement != _arrangement) {
            dropElsewhere(done);  // a newer arrangement follows
            return;
        }
        Arranged result = takeResult(done);
        _shown = result.shown;
        if (apply == Apply::Reset)
            _entries->resetEvents(std::move(result.rows), today());
        else
            _entries->setEvents(std::move(result.rows), today());
        _arranged = true;
        setArranging(false);
        emit listChanged();
    });
}

} // namespace flirtdex
