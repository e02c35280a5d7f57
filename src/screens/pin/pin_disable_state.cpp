/*
 * Removes the PIN lock in two steps: one checks that a lock exists and asks for the dialog, the
 * other checks the entered PIN. The second step first consults the failure count kept beside the
 * database, then starts the check and reports its outcome when the future finishes.
 */
#include "screens/pin/pin_disable_state.h"

#include "states/store_action.h"
#include "states/when_done.h"
#include "core/app_security.h"
#include "core/unlock_attempts.h"
#include "data/app_database.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

PinDisableState::PinDisableState(QObject* parent)
    : PinDisableState(AppDatabase::instance(), parent)
{
}

PinDisableState::PinDisableState(AppDatabase& database, QObject* parent)
    : PinDialogState(database, parent)
{
}

void PinDisableState::begin()
{
    bool set = false;
    if (!catchStoreError([&] { set = AppSecurity::isLockSet(_database); },
                         [this](const StoreError& failure) { emit message(failure.message()); }))
        return;
    if (set)
        emit openRequested();
    else
        emit message(u"Keine PIN-Sperre eingerichtet."_s);
}

void PinDisableState::disable(const QString& pin)
{
    // The same count as the prompt's: an unlocked window must not be a way
    // to guess the PIN faster.
    UnlockAttempts attempts(UnlockAttempts::fileBeside(_database.databasePath()), _database.clock());
    if (attempts.remaining() > std::chrono::seconds{0}) {
        emit message(u"Zu viele Fehlversuche. Versuche es später noch einmal."_s);
        return;
    }
    // Counted as a failure before the check starts, so a check that fails or is cancelled stays
    // counted; only a right PIN leads to recordSuccess.
    attempts.recordFailure();
    setBusy(true);
    whenDone(AppSecurity::disablePin(_database, pin, this), this, [this](QFuture<bool> done) {
        setBusy(false);
        const bool right = resultOf(done).value_or(false);
        // The counter is built anew because the local one is gone by the time this callback runs.
        if (right)
            UnlockAttempts(UnlockAttempts::fileBeside(_database.databasePath()), _database.clock()).recordSuccess();
        emit message(right ? u"PIN-Sperre deaktiviert."_s : wrongPin);
    });
}

} // namespace flirtdex
