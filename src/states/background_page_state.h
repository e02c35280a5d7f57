#pragma once

#include "states/latest_read.h"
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
// nothing yet stays busy (its progress circle), as the pages want it. A page
// that arranges what it read on a further worker (people, timeline) counts
// that as loading too, by its own loading() and busy().
//
// GUI thread only.
class BackgroundPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ANONYMOUS
    // A read runs: what the page shows may still change.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Nothing has been shown yet: the page shows its progress circle.
    Q_PROPERTY(bool busy READ busy NOTIFY loadingChanged)

public:
    [[nodiscard]] virtual bool loading() const { return _reading; }
    [[nodiscard]] virtual bool busy() const { return !_shown; }

signals:
    void loadingChanged();

protected:
    using PageState::PageState;

    // Starts the read of the current load: calls read() with the work for the
    // worker and what to do with its result.
    virtual void startRead() = 0;

    // read(StoreReader) runs on a worker; apply(result) on the GUI thread,
    // unless a newer load made the result stale.
    template <typename Read, typename Apply>
    void read(Read work, Apply apply)
    {
        setReading(true);
        _latest.start(
            database(), this, std::move(work),
            [this, apply = std::move(apply)](const auto& done) mutable {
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
            },
            [this] { startRead(); });
    }

    // A read or its apply failed; the page keeps what it showed.
    virtual void readFailed(const StoreError& /*failure*/) {}

    // A read of the current load or of a stale one runs.
    [[nodiscard]] bool reading() const { return _reading; }

    void load() override;

private:
    void setReading(bool reading);

    LatestRead _latest;
    bool _reading = false;
    bool _shown = false;
};

} // namespace flirtdex
