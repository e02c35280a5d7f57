#include "states/page_state.h"

#include "data/app_database.h"
#include "data/records/records.h"

using namespace Qt::StringLiterals;

namespace flirtdex {

PageState::PageState(ChangeTopics topics, QObject* parent, AppDatabase* database)
    : QObject(parent)
    , _database(database ? database : &AppDatabase::instance())
    , _topics(topics)
{
    connect(_database, &AppDatabase::changed, this, &PageState::changed);
}

PageState::~PageState() = default;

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

void PageState::offerUndo(DeletedRecord record, const QString& text)
{
    if (record.isEmpty())
        return;
    _deleted = std::make_unique<DeletedRecord>(std::move(record));
    emit undoOffered(text, u"Rückgängig"_s);
}

void PageState::undoDeletion()
{
    if (!_deleted)
        return;
    const std::unique_ptr<DeletedRecord> record = std::move(_deleted);
    attempt([&] { database().undoDeletion(*record); });
}

void PageState::changed(ChangeTopics topics)
{
    // The record belongs to the world it was deleted from.
    if (topics.testFlag(ChangeTopic::World) && _deleted) {
        _deleted.reset();
        emit messagesWithdrawn();
    }
    if (topics & _topics)
        invalidate();
}

} // namespace flirtdex
