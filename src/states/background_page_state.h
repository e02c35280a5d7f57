#pragma once

#include "states/page_state.h"
#include "states/when_done.h"
#include "data/app_database.h"

#include <utility>

namespace flirtdex {

// A page state whose reads are too slow for a frame: each load reads on a
// worker (AppDatabase::readInBackground) and applies the result on the GUI
// thread. One read runs at a time; a load that comes while one runs makes
// that result stale, and it is dropped for a new read. A read that fails
// leaves what was shown and is handed to readFailed(); a page that has shown
// nothing yet stays busy (its progress circle), as the pages want it.
//
// GUI thread only.
class BackgroundPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ANONYMOUS
    // A read runs.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Nothing has been read yet: the page shows its progress circle.
    Q_PROPERTY(bool busy READ busy NOTIFY loadingChanged)

public:
    [[nodiscard]] bool loading() const { return _reading; }
    [[nodiscard]] bool busy() const { return !_shown; }

signals:
    void loadingChanged();

protected:
    using PageState::PageState;

    // Starts the read of the current load: calls read() with the work for the
    // worker and what to do with its result.
    virtual void startRead() = 0;

    // read(AppDatabase&) runs on a worker; apply(result) on the GUI thread,
    // unless a newer load made the result stale.
    template <typename Read, typename Apply>
    void read(Read work, Apply apply)
    {
        setReading(true);
        const int generation = _generation;
        auto future = database().readInBackground(std::move(work));
        whenDone(future, this, [this, generation, apply = std::move(apply)](const auto& done) mutable {
            if (generation != _generation) {
                dropElsewhere(done);
                startRead();
                return;
            }
            // Shown before apply, so what apply announces reads the page as shown.
            const bool wasShown = std::exchange(_shown, true);
            try {
                apply(takeResult(done));
            } catch (const StoreError& failure) {
                // Nothing new to show; the page keeps what it showed.
                _shown = wasShown;
                readFailed(failure);
            }
            setReading(false);
        });
    }

    // A read or its apply failed; the page keeps what it showed.
    virtual void readFailed(const StoreError& /*failure*/) {}

    void load() override;

private:
    void setReading(bool reading);

    int _generation = 0;  // raised by every load; a read of an older one is stale
    bool _reading = false;
    bool _shown = false;
};

} // namespace flirtdex
