#include "screens/timeline/timeline_page_state.h"

#include "controls/when_done.h"
#include "data/app_database.h"
#include "screens/person_detail/date_picker_state.h"

#include <QDateTime>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Events, the persons' names and the contact-ended switch among the settings.
constexpr ChangeTopics pageTopics = ChangeTopic::Events | ChangeTopic::Persons | ChangeTopic::Settings;

const QDate firstDay{2000, 1, 1};

QString dayLabel(const std::optional<QDate>& day, const QString& none)
{
    return day ? day->toString(u"yyyy-MM-dd"_s) : none;
}

} // namespace

TimelinePageState::TimelinePageState(QObject* parent)
    : TimelinePageState(AppDatabase::instance(), parent)
{
}

TimelinePageState::TimelinePageState(AppDatabase& database, QObject* parent)
    : PageState(pageTopics, parent, &database)
    , _entries(new TimelineListModel(this))
{
}

QVariantList TimelinePageState::personChoices() const
{
    QVariantList choices{
        QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Alle Personen"_s}, {u"suffix"_s, QString()}}};
    for (const auto& [id, name] : _persons)
        choices << QVariantMap{{u"value"_s, id}, {u"label"_s, name}, {u"suffix"_s, QString()}};
    // A chosen person whose events are all gone stays chosen, and says so.
    if (!_filter.personId.isEmpty() && personIndex() == static_cast<int>(_persons.size()) + 1) {
        choices << QVariantMap{
            {u"value"_s, _filter.personId}, {u"label"_s, _chosenName}, {u"suffix"_s, u" (keine Einträge)"_s}};
    }
    return choices;
}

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
    if (index > 0 && index <= _persons.size()) {
        id = _persons.at(index - 1).first;
        name = _persons.at(index - 1).second;
    } else if (index > 0) {
        return;  // the entry of the chosen person without events: nothing changes
    }
    if (id == _filter.personId)
        return;
    _filter.personId = id;
    _chosenName = name;
    emit filterChanged();
    show();
}

void TimelinePageState::setRatedOnly(bool on)
{
    if (on == _filter.rated)
        return;
    _filter.rated = on;
    emit filterChanged();
    show();
}

void TimelinePageState::setByRating(bool on)
{
    if (on == _byRating)
        return;
    _byRating = on;
    emit filterChanged();
    show();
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
    if (!_collapsed.remove(year))
        _collapsed.insert(year);
    show();
}

QDate TimelinePageState::today() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(database().now().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count()).date();
}

QDate TimelinePageState::lastDay() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(database().now().time_since_epoch());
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
    if (!day.isValid() || day < firstDay || day > lastDay())
        return;
    std::optional<QDate>& bound = toDate ? _filter.to : _filter.from;
    if (bound == day)
        return;
    bound = day;
    emit filterChanged();
    show();
}

QVariantMap TimelinePageState::eventAt(int position) const
{
    const QString id = _entries->get(position).value(u"key"_s).toString();
    return _byId.value(id).toMap();
}

void TimelinePageState::deleteEvent(const QString& id)
{
    try {
        database().deleteEvent(id);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

void TimelinePageState::load()
{
    ++_generation;
    if (!_reading)
        startRead();
}

void TimelinePageState::startRead()
{
    setReading(true);
    const int generation = _generation;
    auto read = database().readInBackground([](AppDatabase& store) { return store.events(); });
    whenDone(read, this, [this, generation](const QFuture<Rows>& done) {
        if (generation != _generation) {
            startRead();
            return;
        }
        try {
            _all = done.result();
        } catch (const StoreError& failure) {
            emit message(failure.message());
        }
        _byId.clear();
        _byId.reserve(_all.size());
        _persons.clear();
        QSet<QString> seen;
        for (const Row& event : std::as_const(_all)) {
            const QString id = event.value(u"id").toString();
            _byId.insert(id, event);
            const QString person = event.value(u"person_id").toString();
            if (!seen.contains(person)) {
                seen.insert(person);
                _persons.append({person, event.value(u"person_name").toString()});
            }
        }
        _read = true;
        setReading(false);
        show();
    });
}

void TimelinePageState::setReading(bool reading)
{
    if (reading == _reading)
        return;
    _reading = reading;
    emit loadingChanged();
}

void TimelinePageState::show()
{
    if (!_read)
        return;
    const Rows arranged = timeline::arrange(_all, _filter, _byRating);
    _shown = arranged.size();
    _entries->setEvents(arranged, _collapsed, today());
    emit listChanged();
}

} // namespace flirtdex
