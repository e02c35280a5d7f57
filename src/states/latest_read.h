#pragma once

#include "states/when_done.h"
#include "data/app_database.h"

#include <QObject>

#include <utility>

namespace flirtdex {

// The newest of a state's background reads: one read on a worker at a time,
// and only a result that is still current is used. invalidate() while a read
// runs makes its result stale: when it arrives, it is freed on a worker and
// the state's next read starts in its place, so a burst of changes costs one
// more read, not one per change.
//
// Member of the state object it reads for (context below). GUI thread only.
class LatestRead {
public:
    // A read runs (also one that will turn out stale).
    [[nodiscard]] bool running() const { return _running; }

    // What the state reads has changed: a read that runs is stale.
    void invalidate() { ++_generation; }

    // Runs work(StoreReader) on a worker of database. On context's thread,
    // done(future) follows when no invalidate() came meanwhile; else again()
    // is called to read anew. Nothing follows once context is destroyed.
    template <typename Work, typename Done, typename Again>
    void start(AppDatabase& database, QObject* context, Work work, Done done, Again again)
    {
        _running = true;
        const int generation = _generation;
        whenDone(database.readInBackground(std::move(work)), context,
                 [this, generation, done = std::move(done), again = std::move(again)](const auto& future) mutable {
                     _running = false;
                     if (generation != _generation) {
                         dropElsewhere(future);
                         again();
                         return;
                     }
                     done(future);
                 });
    }

private:
    int _generation = 0;  // raised by invalidate(); a read of an older one is stale
    bool _running = false;
};

} // namespace flirtdex
