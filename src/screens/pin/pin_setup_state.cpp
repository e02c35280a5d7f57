/*
 * Checks a new PIN against its repetition, lets AppSecurity::configurePin set the lock, and holds
 * the recovery code it returns until the user confirms noting it.
 */
#include "screens/pin/pin_setup_state.h"

#include "states/when_done.h"
#include "core/app_security.h"
#include "data/app_database.h"
#include "data/store/store_types.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

PinSetupState::PinSetupState(QObject* parent)
    : PinSetupState(AppDatabase::instance(), parent)
{
}

PinSetupState::PinSetupState(AppDatabase& database, QObject* parent)
    : PinDialogState(database, parent)
{
}

void PinSetupState::save(const QString& pin, const QString& repeated)
{
    const std::optional<QString> refusal = AppSecurity::refuseNewPin(pin, repeated);
    setError(refusal.value_or(QString()));
    if (refusal)
        return;
    // Goes out before the lock is set, so a StoreError after this point is reported as a message
    // instead of the error line, and configured is then not emitted.
    emit accepted();
    setBusy(true);
    whenDone(AppSecurity::configurePin(_database, pin, this), this, [this](QFuture<QString> done) {
        setBusy(false);
        QString code;
        try {
            code = done.result();
        } catch (const StoreError& failure) {
            emit message(failure.message());
            return;
        }
        _recoveryCode = code;
        emit recoveryCodeChanged();
        emit configured();
        emit message(u"PIN-Sperre ist aktiviert."_s);
    });
}

void PinSetupState::confirmRecoveryCodeNoted()
{
    // Without a code there is nothing to forget, so a repeated confirmation signals no change.
    if (_recoveryCode.isEmpty())
        return;
    _recoveryCode.clear();
    emit recoveryCodeChanged();
}

} // namespace flirtdex
