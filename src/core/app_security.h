#pragma once

// The PIN lock: key derivation and the operations that check, set up and switch
// off a PIN. The dialogs live in the view layer and call these.

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <cstdint>
#include <optional>

class QObject;

namespace flirtdex {

namespace crypto {
enum class Slot : std::uint8_t;
}

class AppDatabase;

// The PIN itself is never stored: the settings hold a random salt and the key
// derived from PIN and salt (PBKDF2 with HMAC-SHA-256, 210,000 iterations, 32
// bytes), both as URL-safe Base64 with "=" padding. The lock is on exactly when
// both settings are present.
class AppSecurity {
public:
    static constexpr int iterations = 210'000;
    static constexpr int keyBytes = 32;
    static constexpr int saltBytes = 16;

    // The derived key of a PIN as URL-safe Base64 (44 characters). The password
    // input is the UTF-8 of the PIN exactly as typed. Blocks for the whole
    // derivation: call it on a worker thread (derive) or where blocking is fine.
    // Throws StoreError when the crypto library fails.
    [[nodiscard]] static QString deriveNow(const QString& pin, const QByteArray& salt);

    // deriveNow on a worker thread.
    [[nodiscard]] static QFuture<QString> derive(const QString& pin, const QByteArray& salt);

    // saltBytes bytes from the operating system's secure random source. Throws
    // StoreError when it cannot deliver.
    [[nodiscard]] static QByteArray newSalt();

    // Strict URL-safe Base64 decoding; nothing for any other text.
    [[nodiscard]] static std::optional<QByteArray> decodeBase64Url(const QString& text);
    [[nodiscard]] static QString encodeBase64Url(const QByteArray& bytes);

    // Nothing when a new PIN has at least 4 characters and its repetition is
    // the same text; otherwise the sentence that refuses it.
    [[nodiscard]] static std::optional<QString> refuseNewPin(const QString& pin, const QString& repeated);

    // Compares two texts in time independent of where they differ.
    [[nodiscard]] static bool sameText(const QString& a, const QString& b);

    // ---- Operations on the world's lock ----------------------------------------
    // The normal world with a lock is encrypted (AppDatabase::encryptWorld):
    // its key file holds the data key for the lock's secret and for the
    // recovery code, and unlocking gives the store that key. A world of an
    // older version keeps the settings pin_salt and pin_hash until its first
    // unlock (migrateLegacyLockNow); the demo world always keeps them.
    // They run on the calling thread (the store's thread), derive on a worker,
    // and continue on `context`'s thread; when `context` is destroyed before
    // the derivation ends, nothing more happens.

    // The world is encrypted, or its settings hold pin_hash and pin_salt. The
    // store may be closed for an encrypted world.
    [[nodiscard]] static bool isLockSet(AppDatabase& database);
    // The normal world, encrypted: it opens only after an unlock.
    [[nodiscard]] static bool isEncryptedLock(AppDatabase& database);

    // The check of checkPin, blocking on the calling thread (for the command line).
    [[nodiscard]] static bool checkPinNow(AppDatabase& database, const QString& pin);

    // True when the PIN opens the lock; for an encrypted world the store then
    // has the data key (open it next; a store that has it already keeps it). A missing lock, or a pin_salt that is
    // not valid URL-safe Base64, gives false. Throws StoreError (in the
    // future) when the key file is missing or damaged.
    [[nodiscard]] static QFuture<bool> checkPin(AppDatabase& database, const QString& pin, QObject* context);

    // Unlocks an encrypted world's key file with the recovery code as typed
    // (groups, lower case and the look-alike letters are accepted); the store
    // then has the data key. False for a wrong code. Blocks for a derivation.
    [[nodiscard]] static bool unlockWithRecoveryCodeNow(AppDatabase& database, const QString& typed);
    // unlockWithRecoveryCodeNow with the derivation on a worker.
    [[nodiscard]] static QFuture<bool> unlockWithRecoveryCode(AppDatabase& database, const QString& typed,
                                                              QObject* context);

    // Sets the lock's secret. A plain normal world is encrypted in place and
    // the new recovery code is given back, to be shown once; an encrypted one
    // only has its key file re-wrapped for the new secret (empty result). The
    // demo world stores pin_salt and pin_hash. A failure (StoreError) leaves
    // the lock as it was.
    [[nodiscard]] static QFuture<QString> configurePin(AppDatabase& database, const QString& pin, QObject* context);
    // configurePin, blocking on the calling thread (for the command line).
    static QString configurePinNow(AppDatabase& database, const QString& pin);

    // The normal world is plain and has the settings check of an older
    // version: its next unlock encrypts it.
    [[nodiscard]] static bool hasLegacyLock(AppDatabase& database);
    // After the PIN of an older version's world was checked: encrypts the
    // world with that PIN and removes the stored check. Gives the new recovery
    // code, or nothing when there was nothing to migrate.
    static QString migrateLegacyLockNow(AppDatabase& database, const QString& pin);

    // Checks the PIN; when it is correct removes the lock (an encrypted world
    // is decrypted in place) and gives true. A wrong PIN changes nothing and
    // gives false.
    [[nodiscard]] static QFuture<bool> disablePin(AppDatabase& database, const QString& pin, QObject* context);
    // disablePin, blocking on the calling thread (for the command line).
    [[nodiscard]] static bool disablePinNow(AppDatabase& database, const QString& pin);

private:
    [[nodiscard]] static bool unlockNow(AppDatabase& database, crypto::Slot slot, const QString& secret);
    [[nodiscard]] static QString newRecoveryCode();
};

} // namespace flirtdex
