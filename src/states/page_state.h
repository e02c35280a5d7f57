#pragma once

#include "states/store_action.h"
#include "data/store/store_types.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace flirtdex {

class AppDatabase;
struct DeletedRecord;

// The base of every page's and dialog's state class: loads what the view shows
// and loads it again when a change of stored data touched one of its topics.
//
// A view binds `active` to its own visibility. While active, a change of one of
// the topics reloads at once; while hidden, it only marks the state stale, and
// the state reloads when it is shown next. So a hidden page costs nothing per
// change, and what the user sees is what reloading every page on every change
// would show. The first load happens on the first activation.
//
// GUI thread only. Subclasses name it with its namespace
// (`public flirtdex::PageState`): the QML type registration looks the base up
// by the name as written, and an unqualified one leaves the subclass without
// the base's properties in the type information that tools read.
class PageState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    [[nodiscard]] bool active() const { return _active; }
    void setActive(bool active);
    // True while a change has not been loaded yet (hidden since, or never shown).
    [[nodiscard]] bool stale() const { return _stale; }
    [[nodiscard]] ChangeTopics topics() const { return _topics; }

    ~PageState() override;

    // Loads now, whatever the state.
    Q_INVOKABLE void reload();
    // "Rückgängig" of the last deletion's message: puts the record back as it
    // was; nothing once it was undone, or the world was replaced since.
    Q_INVOKABLE void undoDeletion();

signals:
    void activeChanged();
    // After every load, also one that failed.
    void loaded();
    // A short message at the bottom of the window (4 seconds): what an action
    // reports, or the text of a store failure.
    void message(const QString& text);
    // A message with an action that stays until it is used or closed.
    void undoOffered(const QString& text, const QString& actionLabel);
    // The world was replaced: the state's message with an action, about the
    // world before, and its undo go.
    void messagesWithdrawn();

protected:
    // topics: the changes this state shows. database: the store; the program's
    // own when absent.
    explicit PageState(ChangeTopics topics, QObject* parent = nullptr, AppDatabase* database = nullptr);

    [[nodiscard]] AppDatabase& database() const { return *_database; }
    void setTopics(ChangeTopics topics) { _topics = topics; }
    // What the state reads has changed for a reason of its own (a new search
    // text, say): reloads now when active, else when shown next.
    void invalidate();

    // Reads what the view shows. Called on activation when stale, and on a
    // change of one of the topics while active. A StoreError it throws goes to
    // loadFailed(); what was shown stays.
    virtual void load() {}
    // A load failed. Shows its text as a short message; a state whose screen
    // keeps quiet about failing loads overrides it.
    virtual void loadFailed(const StoreError& failure);

    // Runs a store action the view asked for. A StoreError becomes the short
    // message prefix + its text, and nothing else of the action runs; returns
    // whether it went through. Every action of a state that calls the store
    // goes through here (see catchStoreError).
    template <typename Action>
    bool attempt(Action&& action, const QString& prefix = {})
    {
        return catchStoreError(std::forward<Action>(action),
                               [&](const StoreError& failure) { emit message(prefix + failure.message()); });
    }

    // Keeps what a deletion removed and offers its undo with the message
    // text and the action "Rückgängig". A newer deletion replaces it.
    void offerUndo(DeletedRecord record, const QString& text);

private:
    void changed(ChangeTopics topics);

    AppDatabase* _database;  // outlives every view
    std::unique_ptr<DeletedRecord> _deleted;  // the last deletion that can be undone
    ChangeTopics _topics;
    bool _active = false;
    bool _stale = true;
};

} // namespace flirtdex
