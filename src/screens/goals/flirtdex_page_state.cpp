/*
 * Reads the goals in the background and puts them into the list model, one read at a time. A
 * generation counter tells whether another load was asked for meanwhile; an outdated result is
 * thrown away and the read started again.
 */
#include "screens/goals/flirtdex_page_state.h"

#include "controls/when_done.h"
#include "data/app_database.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

constexpr ChangeTopics pageTopics = ChangeTopic::Goals | ChangeTopic::Persons | ChangeTopic::Details;

} // namespace

FlirtdexPageState::FlirtdexPageState(QObject* parent)
    : FlirtdexPageState(AppDatabase::instance(), parent)
{
}

FlirtdexPageState::FlirtdexPageState(AppDatabase& database, QObject* parent)
    : PageState(pageTopics, parent, &database)
    , _goals(new GoalListModel(this))
{
}

QVariantMap FlirtdexPageState::goalAt(int position) const
{
    return _goals->get(position);
}

QStringList FlirtdexPageState::deleteQuestion(int position) const
{
    return {u"„"_s, _goals->get(position).value(u"title"_s).toString(), u"“ wird dauerhaft entfernt."_s};
}

void FlirtdexPageState::deleteGoal(const QString& id)
{
    try {
        database().deleteFlirtdex(id);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

void FlirtdexPageState::load()
{
    // Counted even while a read runs: if load makes it 5 and a second call makes it 6, the read
    // that captured 5 sees the difference and restarts.
    ++_generation;
    if (!_reading)
        startRead();
}

void FlirtdexPageState::startRead()
{
    setReading(true);
    const int generation = _generation;
    auto read = database().readInBackground([](AppDatabase& store) { return store.flirtdex(); });
    whenDone(read, this, [this, generation](const QFuture<Rows>& done) {
        if (generation != _generation) {
            startRead();
            return;
        }
        try {
            // result() rethrows a failure of the worker; the previous rows then stay in the list,
            // and the page still counts as read.
            _goals->setGoals(done.result());
        } catch (const StoreError& failure) {
            emit message(failure.message());
        }
        _read = true;
        setReading(false);
        emit listChanged();
    });
}

void FlirtdexPageState::setReading(bool reading)
{
    if (reading == _reading)
        return;
    _reading = reading;
    emit loadingChanged();
}

} // namespace flirtdex
