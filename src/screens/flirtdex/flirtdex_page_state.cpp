/*
 * Backs the goals page: reads the goal rows, hands them to the list model and answers requests to
 * look up, delete or open a goal. A request to open a goal waits in one field until the list is
 * current, so the position it emits belongs to the rows then shown.
 */
#include "screens/flirtdex/flirtdex_page_state.h"

#include "states/privacy.h"
#include "data/app_database.h"
#include "data/records/records.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

constexpr ChangeTopics pageTopics = ChangeTopic::Goals | ChangeTopic::Persons | ChangeTopic::Details
                                     | ChangeTopic::Ratings | ChangeTopic::Catalogue;

} // namespace

FlirtdexPageState::FlirtdexPageState(QObject* parent)
    : FlirtdexPageState(AppDatabase::instance(), parent)
{
}

FlirtdexPageState::FlirtdexPageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(pageTopics, parent, &database)
    , _goals(new GoalListModel(this))
{
}

QVariantMap FlirtdexPageState::goalAt(int position) const
{
    return _goals->get(position);
}

QStringList FlirtdexPageState::deleteQuestion(int position) const
{
    const QString title = _goals->get(position).value(u"title"_s).toString();
    return {u"„"_s, Privacy::instance()->shownText(Privacy::Content::Name, title), u"“ wird dauerhaft entfernt."_s};
}

void FlirtdexPageState::deleteGoal(const QString& id)
{
    DeletedRecord deleted;
    // The lambda fills the record by reference, and the undo is offered only when the attempt
    // reports success.
    if (attempt([&] { deleted = database().deleteFlirtdex(id); }))
        offerUndo(std::move(deleted), u"Flirtdex-Ziel gelöscht."_s);
}

void FlirtdexPageState::focusOn(const QString& goalId)
{
    _focus = goalId;
    // A page that is still reading (or has not read) opens it after the read.
    if (!busy() && !loading())
        openFocused();
}

void FlirtdexPageState::openFocused()
{
    // Emptied before the signal goes out, so a request opens once; an id missing from the list is
    // dropped, not retried on a later read.
    const QString goal = std::exchange(_focus, {});
    if (goal.isEmpty())
        return;
    const int position = _goals->indexOfKey(goal);
    if (position >= 0)
        emit goalOpenRequested(position);
}

void FlirtdexPageState::startRead()
{
    read([](StoreReader store) { return store.flirtdex(); },
         [this](const Rows& goals) {
             // The model is filled first because openFocused looks up the position in it.
             _goals->setGoals(goals);
             emit listChanged();
             openFocused();
         });
}

void FlirtdexPageState::readFailed(const StoreError& failure)
{
    emit message(failure.message());
}

} // namespace flirtdex
