#pragma once

// The PIN lock: key derivation and the operations that check, set up and switch
// off a PIN. The dialogs live in the view layer and call these.

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <optional>

class QObject;

namespace flirtdex {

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

    // ---- Operations on the open world's settings --------------------------------
    // They read and write the store on the calling thread (the store's thread),
    // derive on a worker, and continue on `context`'s thread; when `context` is
    // destroyed before the derivation ends, nothing more happens.

    // Both pin_hash and pin_salt are present.
    [[nodiscard]] static bool isLockSet(AppDatabase& database);

    // The check of checkPin, blocking on the calling thread (for the command line).
    [[nodiscard]] static bool checkPinNow(AppDatabase& database, const QString& pin);

    // True when the PIN matches the stored hash. A missing lock, or a pin_salt
    // that is not valid URL-safe Base64, gives false; the settings stay as they are.
    [[nodiscard]] static QFuture<bool> checkPin(AppDatabase& database, const QString& pin, QObject* context);

    // Stores a new random pin_salt and then the derived pin_hash in one
    // transaction, replacing a PIN that exists. The derivation runs before the
    // writes; when a write fails (StoreError) neither setting changes, so an
    // existing PIN stays valid.
    [[nodiscard]] static QFuture<void> configurePin(AppDatabase& database, const QString& pin, QObject* context);
    // configurePin, blocking on the calling thread (for the command line).
    static void configurePinNow(AppDatabase& database, const QString& pin);

    // Checks the PIN; when it is correct deletes pin_hash, then pin_salt, and
    // gives true. A wrong PIN changes nothing and gives false.
    [[nodiscard]] static QFuture<bool> disablePin(AppDatabase& database, const QString& pin, QObject* context);
    // disablePin, blocking on the calling thread (for the command line).
    [[nodiscard]] static bool disablePinNow(AppDatabase& database, const QString& pin);
};

} // namespace flirtdex
