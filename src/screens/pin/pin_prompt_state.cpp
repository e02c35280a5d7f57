#include "screens/pin/pin_prompt_state.h"

#include "states/when_done.h"
#include "core/app_security.h"
#include "core/unlock_attempts.h"
#include "data/app_database.h"
#include "data/crypto/secret_key.h"

namespace flirtdex {

PinPromptState::PinPromptState(QObject* parent)
    : PinPromptState(AppDatabase::instance(), parent)
{
}

PinPromptState::PinPromptState(AppDatabase& database, QObject* parent)
    : PinDialogState(database, parent)
{
    _tick.setInterval(1000);
    connect(&_tick, &QTimer::timeout, this, &PinPromptState::refreshWait);
}

PinPromptState::~PinPromptState() = default;

UnlockAttempts PinPromptState::attempts() const
{
    // The path follows the world: the demo world counts apart.
    return UnlockAttempts(UnlockAttempts::fileBeside(_database.databasePath()), _database.clock());
}

void PinPromptState::refreshWait()
{
    const std::chrono::seconds wait = attempts().remaining();
    const QString countdown = wait > std::chrono::seconds{0} ? unlockCountdown(wait) : QString();
    if (countdown.isEmpty())
        _tick.stop();
    else if (!_tick.isActive())
        _tick.start();
    if (countdown != _countdown) {
        _countdown = countdown;
        emit waitChanged();
    }
}

void PinPromptState::unlock(const QString& pin)
{
    if (busy())
        return;
    refreshWait();
    if (waiting())
        return;
    setBusy(true);
    // Counted as wrong before the check, so a program closed while the key
    // is derived still counts the try.
    attempts().recordFailure();
    // A salt that is not valid URL-safe Base64 (the program never writes one)
    // counts as a wrong PIN and leaves the settings alone.
    // The PIN outlives the check only when an older lock is to be turned into
    // the encryption with it; it is wiped once that has begun.
    QString keep = AppSecurity::hasLegacyLock(_database) ? pin : QString();
    whenDone(AppSecurity::checkPin(_database, pin, this), this, [this, keep = std::move(keep)](QFuture<bool> done) mutable {
        setBusy(false);
        if (!resultOf(done).value_or(false)) {
            setError(wrongPin);
            refreshWait();
            return;
        }
        attempts().recordSuccess();
        setError({});
        refreshWait();
        if (AppSecurity::hasLegacyLock(_database) && !keep.isEmpty())
            migrate(keep);
        else
            emit unlocked();
        crypto::wipeText(keep);
    });
}

void PinPromptState::migrate(const QString& pin)
{
    setBusy(true);
    whenDone(AppSecurity::configurePin(_database, pin, this), this, [this](QFuture<QString> done) {
        setBusy(false);
        try {
            _recoveryCode = done.result();
        } catch (const StoreError& failure) {
            // The PIN was right: the window opens, and the next unlock tries again.
            emit message(failure.message());
            emit unlocked();
            return;
        }
        emit recoveryCodeChanged();
    });
}

void PinPromptState::confirmRecoveryCodeNoted()
{
    if (_recoveryCode.isEmpty())
        return;
    _recoveryCode.clear();
    emit recoveryCodeChanged();
    emit unlocked();
}

} // namespace flirtdex
