/*
 * Runs the PIN prompt, set-up and switch-off from one object with a shared busy flag and error
 * line. unlock, configure and disable each set busy, start the work in AppSecurity and clear busy
 * in the callback before they report. configure does not compare the PIN with a repetition, so
 * acceptSetup has to be called first and return true.
 */
#include "screens/pin/pin_lock_state.h"

#include "core/app_security.h"
#include "data/app_database.h"
#include "controls/when_done.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {
const QString wrongPin = u"PIN ist nicht korrekt."_s;

// The result of a finished future, or nothing when it failed.
template <typename T>
std::optional<T> resultOf(QFuture<T>& future)
{
    try {
        // A cancelled future may hold no result to read, and an exception from the work is
        // rethrown by result().
        if (!future.isCanceled())
            return future.result();
    } catch (...) {
    }
    return std::nullopt;
}
} // namespace

PinLockState::PinLockState(QObject* parent)
    : PinLockState(AppDatabase::instance(), parent)
{
}

PinLockState::PinLockState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

bool PinLockState::lockSet() const
{
    // Asked afresh on each read. The property is notified through busyChanged, which
    // setBusy(false) emits when configuring or disabling has finished.
    return AppSecurity::isLockSet(_database);
}

void PinLockState::setBusy(bool busy)
{
    if (busy != _busy) {
        _busy = busy;
        emit busyChanged();
    }
}

void PinLockState::setError(const QString& error)
{
    if (error != _error) {
        _error = error;
        emit errorChanged();
    }
}

void PinLockState::clearError()
{
    setError({});
}

void PinLockState::unlock(const QString& pin)
{
    // A call made while busy is dropped, not queued, so its PIN is not checked.
    if (_busy)
        return;
    setBusy(true);
    // A salt that is not valid URL-safe Base64 (the program never writes one)
    // counts as a wrong PIN and leaves the settings alone.
    whenDone(AppSecurity::checkPin(_database, pin, this), this, [this](QFuture<bool> done) {
        setBusy(false);
        if (resultOf(done).value_or(false)) {
            setError({});
            emit unlocked();
        } else {
            setError(wrongPin);
        }
    });
}

bool PinLockState::acceptSetup(const QString& pin, const QString& repeated)
{
    const std::optional<QString> refusal = AppSecurity::refuseNewPin(pin, repeated);
    // Without a refusal this empties the line, which removes the error of an earlier attempt.
    setError(refusal.value_or(QString()));
    return !refusal;
}

void PinLockState::configure(const QString& pin)
{
    setBusy(true);
    whenDone(AppSecurity::configurePin(_database, pin, this), this, [this](QFuture<void> done) {
        setBusy(false);
        try {
            // A void future has no result to fetch; this call is here to rethrow a stored
            // exception, so that a StoreError ends in its message and configured is not emitted.
            done.waitForFinished();
        } catch (const StoreError& failure) {
            emit message(failure.message());
            return;
        }
        emit configured();
        emit message(u"PIN-Sperre ist aktiviert."_s);
    });
}

bool PinLockState::beginDisable()
{
    if (lockSet())
        return true;
    emit message(u"Keine PIN-Sperre eingerichtet."_s);
    return false;
}

void PinLockState::disable(const QString& pin)
{
    setBusy(true);
    whenDone(AppSecurity::disablePin(_database, pin, this), this, [this](QFuture<bool> done) {
        setBusy(false);
        emit message(resultOf(done).value_or(false) ? u"PIN-Sperre deaktiviert."_s : wrongPin);
    });
}

} // namespace flirtdex
