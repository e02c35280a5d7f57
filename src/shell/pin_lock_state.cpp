/*
 * Sets, checks and removes a PIN lock kept as two settings, a salt and the key derived from PIN
 * and salt. The typed PIN itself is not stored: check derives a key again with the stored salt and
 * compares the two. Derivation is asynchronous, so busy spans it and results arrive in
 * continuations bound to this object. unlock reports a wrong PIN through error, disable through
 * message.
 */
#include "pin_lock_state.h"

#include "data/app_database.h"
#include "data/settings_keys.h"
#include "store_bridge.h"

#include <QFuture>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {
const QString wrongPin = u"PIN ist nicht korrekt."_s;
// Writing and reading the salt share this alphabet; a salt encoded with another could fail to
// decode in check.
constexpr auto base64Url = QByteArray::Base64UrlEncoding;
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
    // The lock counts as set when both values exist, as neither can check a PIN alone.
    return _database.setting(keys::pinHash).has_value() && _database.setting(keys::pinSalt).has_value();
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

// Derives the key of the typed PIN with the stored salt and hands "correct?"
// to then on the GUI thread. A salt that is not valid URL-safe Base64 (the
// program never writes one) counts as a wrong PIN and leaves the settings alone.
template <typename Then>
void PinLockState::check(const QString& pin, Then then)
{
    const auto hash = _database.setting(keys::pinHash);
    const auto saltText = _database.setting(keys::pinSalt);
    if (!hash || !saltText) {
        then(false);
        return;
    }
    // Without the abort flag, decoding would skip invalid characters and yield a different salt
    // instead of a failure.
    const auto salt = QByteArray::fromBase64Encoding(saltText->toLatin1(),
                                                     base64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!salt) {
        then(false);
        return;
    }
    setBusy(true);
    bridge::derivePin(pin, *salt)
        .then(this,
              [this, expected = *hash, then](const QString& derived) {
                  // Busy ends before then runs, so whatever reacts to the result already finds the
                  // state idle.
                  setBusy(false);
                  then(derived == expected);
              })
        .onFailed(this, [this, then] {
            setBusy(false);
            then(false);
        });
}

void PinLockState::unlock(const QString& pin)
{
    // A second attempt during a running derivation is dropped, not queued.
    if (_busy)
        return;
    check(pin, [this](bool correct) {
        if (correct) {
            setError({});
            emit unlocked();
        } else {
            setError(wrongPin);
        }
    });
}

bool PinLockState::acceptSetup(const QString& pin, const QString& repeated)
{
    // "1234" typed twice passes; "123" twice fails on length, "1234" and "1235" on equality.
    if (pin.size() >= 4 && pin == repeated) {
        setError({});
        return true;
    }
    setError(u"PINs müssen übereinstimmen und mindestens 4 Zeichen haben."_s);
    return false;
}

void PinLockState::configure(const QString& pin)
{
    const QByteArray salt = bridge::newPinSalt();
    try {
        // The salt is stored first; if that fails, the method stops before any derivation and no
        // new hash is written.
        _database.setSetting(keys::pinSalt, QString::fromLatin1(salt.toBase64(base64Url)));
    } catch (const StoreError& failure) {
        emit message(failure.message());
        return;
    }
    setBusy(true);
    bridge::derivePin(pin, salt)
        .then(this,
              [this](const QString& derived) {
                  setBusy(false);
                  // A StoreError thrown by this write skips the two signals and reaches onFailed
                  // below, which reports its message. So configured is emitted after the hash is
                  // stored.
                  _database.setSetting(keys::pinHash, derived);
                  emit configured();
                  emit message(u"PIN-Sperre ist aktiviert."_s);
              })
        .onFailed(this, [this](const StoreError& failure) {
            setBusy(false);
            emit message(failure.message());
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
    // The current PIN is required; a wrong one leaves both settings in place.
    check(pin, [this](bool correct) {
        if (!correct) {
            emit message(wrongPin);
            return;
        }
        _database.deleteSetting(keys::pinHash);
        _database.deleteSetting(keys::pinSalt);
        emit busyChanged();
        emit message(u"PIN-Sperre deaktiviert."_s);
    });
}

} // namespace flirtdex
