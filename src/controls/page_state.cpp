#include "controls/page_state.h"

#include "data/app_database.h"

namespace flirtdex {

PageState::PageState(ChangeTopics topics, QObject* parent, AppDatabase* database)
    : QObject(parent)
    , _database(database ? database : &AppDatabase::instance())
    , _topics(topics)
{
    connect(_database, &AppDatabase::changed, this, &PageState::changed);
}

void PageState::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
    if (_active && _stale)
        reload();
}

void PageState::reload()
{
    _stale = false;
    // Reached from QML, from a view's binding and from the store's change
    // signal in the middle of another action: a failing read must end here.
    catchStoreError([this] { load(); }, [this](const StoreError& failure) { loadFailed(failure); });
    emit loaded();
}

void PageState::loadFailed(const StoreError& failure)
{
    emit message(failure.message());
}

void PageState::invalidate()
{
    if (_active)
        reload();
    else
        _stale = true;
}

void PageState::changed(ChangeTopics topics)
{
    if (topics & _topics)
        invalidate();
}

} // namespace flirtdex
