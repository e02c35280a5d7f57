// PIN key derivation and the lock operations: the key file of an encrypted
// world, and the settings check of older versions and of the demo world.
#include "core/app_security.h"
#include "data/app_database.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/store/pin_lock.h"
#include "data/store/settings_keys.h"
#include "data/store/store_types.h"

#include <QtConcurrent/QtConcurrentRun>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

constexpr auto base64Url = QByteArray::Base64UrlEncoding;

// The stored hash and the PIN bytes are wiped from the worker's copies as soon as
// they are no longer needed.
void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

// The stored hash and the decoded salt, or nothing when there is no usable lock.
struct StoredLock {
    QString hash;
    QByteArray salt;
};

std::optional<StoredLock> storedLock(AppDatabase& database)
{
    const std::optional<QString> hash = database.setting(keys::pinHash);
    const std::optional<QString> saltText = database.setting(keys::pinSalt);
    if (!hash || !saltText)
        return std::nullopt;
    std::optional<QByteArray> salt = AppSecurity::decodeBase64Url(*saltText);
    if (!salt)
        return std::nullopt;
    return StoredLock{*hash, std::move(*salt)};
}

// The salt first, then the hash: one transaction, so a failure between the
// two writes cannot leave a new salt beside the old hash (a PIN no one knows).
void storeLock(AppDatabase& database, const QByteArray& salt, const QString& derived)
{
    database.setSettings({{keys::pinSalt, AppSecurity::encodeBase64Url(salt)}, {keys::pinHash, derived}});
}

// Opens the key file's slot with the secret on a worker; on `context`'s thread, opened
// gets the data key and the result is true, or false for a wrong secret.
QFuture<bool> whenSecretOpens(AppDatabase& database, crypto::Slot slot, const QString& secret, QObject* context,
                              std::function<void(std::shared_ptr<crypto::SecretKey>)> opened)
{
    const crypto::KeyFile keys = crypto::KeyFile::read(database.keyFilePath());
    return keys.unlockLater(slot, secret)
        .then(context, [opened = std::move(opened)](std::shared_ptr<crypto::SecretKey> key) {
            if (!key)
                return false;
            opened(std::move(key));
            return true;
        });
}

void deleteLock(AppDatabase& database)
{
    database.deleteSetting(keys::pinHash);
    database.deleteSetting(keys::pinSalt);
}

} // namespace

namespace {

QString derived(const crypto::SecretText& pin, const QByteArray& salt)
{
    QByteArray key(AppSecurity::keyBytes, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(pin.data(), int(pin.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                                     int(salt.size()), AppSecurity::iterations, EVP_sha256(), AppSecurity::keyBytes,
                                     reinterpret_cast<unsigned char*>(key.data()));
    if (ok != 1)
        throw StoreError(u"Die PIN konnte nicht verarbeitet werden."_s);
    QString encoded = AppSecurity::encodeBase64Url(key);
    wipe(key);
    return encoded;
}

} // namespace

QString AppSecurity::deriveNow(const QString& pin, const QByteArray& salt)
{
    return derived(crypto::SecretText::copyOf(pin), salt);
}

QFuture<QString> AppSecurity::derive(const QString& pin, const QByteArray& salt)
{
    // The task holds the PIN in locked memory, wiped as the task ends, never
    // in a captured string.
    auto secret = std::make_shared<const crypto::SecretText>(crypto::SecretText::copyOf(pin));
    return QtConcurrent::run([secret = std::move(secret), salt]() mutable {
        // The pool thread lives on after the derivation, possibly past
        // OpenSSL's own clean-up at exit, which would then never free that
        // thread's state (its error queue). Release it with the task.
        const struct ThreadStateRelease {
            ~ThreadStateRelease() { OPENSSL_thread_stop(); }
        } release;
        QString result = derived(*secret, salt);
        secret.reset();
        return result;
    });
}

QByteArray AppSecurity::newSalt()
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1)
        throw StoreError(u"Der Zufallsgenerator des Systems steht nicht zur Verfügung."_s);
    return salt;
}

std::optional<QByteArray> AppSecurity::decodeBase64Url(const QString& text)
{
    return pinlock::decodeBase64Url(text);
}

QString AppSecurity::encodeBase64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(base64Url));
}

std::optional<QString> AppSecurity::refuseNewPin(const QString& pin, const QString& repeated)
{
    if (pin.size() >= 4 && pin == repeated)
        return std::nullopt;
    return u"PINs müssen übereinstimmen und mindestens 4 Zeichen haben."_s;
}

bool AppSecurity::sameText(const QString& a, const QString& b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    if (left.size() != right.size())
        return false;  // the length of a derived key is no secret: always 44
    return CRYPTO_memcmp(left.constData(), right.constData(), size_t(left.size())) == 0;
}

bool AppSecurity::isLockSet(AppDatabase& database)
{
    if (!database.demoMode() && database.isEncrypted())
        return true;
    return database.setting(keys::pinHash).has_value() && database.setting(keys::pinSalt).has_value();
}

bool AppSecurity::isEncryptedLock(AppDatabase& database)
{
    return !database.demoMode() && database.isEncrypted();
}

QFuture<bool> AppSecurity::checkPin(AppDatabase& database, const QString& pin, QObject* context)
{
    if (isEncryptedLock(database))
        return whenSecretOpens(database, crypto::Slot::Secret, pin, context,
                               [&database](std::shared_ptr<crypto::SecretKey> key) {
                                   if (!database.hasDataKey())
                                       database.useDataKey(std::move(*key));
                               });
    const std::optional<StoredLock> lock = storedLock(database);
    if (!lock)
        return QtFuture::makeReadyFuture(false);
    return derive(pin, lock->salt).then(context, [stored = lock->hash](const QString& derived) {
        return sameText(derived, stored);
    });
}

bool AppSecurity::checkPinNow(AppDatabase& database, const QString& pin)
{
    if (isEncryptedLock(database))
        return unlockNow(database, crypto::Slot::Secret, pin);
    const std::optional<StoredLock> lock = storedLock(database);
    return lock && sameText(deriveNow(pin, lock->salt), lock->hash);
}

bool AppSecurity::unlockNow(AppDatabase& database, crypto::Slot slot, const QString& secret)
{
    const crypto::KeyFile keys = crypto::KeyFile::read(database.keyFilePath());
    std::optional<crypto::SecretKey> key = keys.unlock(slot, secret);
    if (!key)
        return false;
    database.useDataKey(std::move(*key));
    return true;
}

bool AppSecurity::unlockWithRecoveryCodeNow(AppDatabase& database, const QString& typed)
{
    const std::optional<QString> code = crypto::recoverycode::normalize(typed);
    return code && unlockNow(database, crypto::Slot::RecoveryCode, *code);
}

QFuture<bool> AppSecurity::unlockWithRecoveryCode(AppDatabase& database, const QString& typed, QObject* context)
{
    const std::optional<QString> code = crypto::recoverycode::normalize(typed);
    if (!code)
        return QtFuture::makeReadyFuture(false);
    return whenSecretOpens(database, crypto::Slot::RecoveryCode, *code, context,
                           [&database](std::shared_ptr<crypto::SecretKey> key) {
                               if (!database.hasDataKey())
                                   database.useDataKey(std::move(*key));
                           });
}

QString AppSecurity::newRecoveryCode()
{
    return crypto::recoverycode::generate();
}

QFuture<QString> AppSecurity::configurePin(AppDatabase& database, const QString& pin, QObject* context)
{
    if (database.demoMode()) {
        const QByteArray salt = newSalt();
        return derive(pin, salt).then(context, [&database, salt](const QString& derived) {
            storeLock(database, salt, derived);
            return QString();
        });
    }
    if (database.isEncrypted()) {
        // A new secret for the same data key: only the key file changes.
        return QtConcurrent::run([] {}).then(context, [&database, pin] {
            database.rewrapSecret(pin);
            return QString();
        });
    }
    // The key and the two derivations on a worker, the conversion of the
    // file on the store's thread.
    struct Prepared {
        std::shared_ptr<crypto::SecretKey> key;
        std::shared_ptr<const crypto::KeyFile> keyFile;
        QString code;
    };
    auto secret = std::make_shared<const crypto::SecretText>(crypto::SecretText::copyOf(pin));
    return QtConcurrent::run([secret = std::move(secret)]() mutable {
               const QString code = newRecoveryCode();
               auto key = std::make_shared<crypto::SecretKey>(crypto::SecretKey::random());
               QString typed = secret->toString();
               secret.reset();
               const struct WipeTyped {
                   QString& text;
                   ~WipeTyped() { crypto::wipeText(text); }
               } wipeTyped{typed};
               auto keyFile = std::make_shared<const crypto::KeyFile>(
                   crypto::KeyFile::create(*key, typed, *crypto::recoverycode::normalize(code)));
               return Prepared{std::move(key), std::move(keyFile), code};
           })
        .then(context, [&database](const Prepared& prepared) {
            database.encryptWorldFile(std::move(*prepared.key), *prepared.keyFile);
            return prepared.code;
        })
        // The pictures and the older backups, most of the time, on a worker:
        // they are files only, and the window stays responsive meanwhile.
        .then(QtFuture::Launch::Async, [&database](const QString& code) {
            (void)database.finishEncryption();
            return code;
        });
}

QString AppSecurity::configurePinNow(AppDatabase& database, const QString& pin)
{
    if (database.demoMode()) {
        const QByteArray salt = newSalt();
        storeLock(database, salt, deriveNow(pin, salt));
        return {};
    }
    if (database.isEncrypted()) {
        database.rewrapSecret(pin);
        return {};
    }
    const QString code = newRecoveryCode();
    database.encryptWorld(pin, *crypto::recoverycode::normalize(code));
    return code;
}

bool AppSecurity::hasLegacyLock(AppDatabase& database)
{
    return !database.demoMode() && !database.isEncrypted() && storedLock(database).has_value();
}

QString AppSecurity::migrateLegacyLockNow(AppDatabase& database, const QString& pin)
{
    if (!hasLegacyLock(database))
        return {};
    return configurePinNow(database, pin);
}

QFuture<bool> AppSecurity::disablePin(AppDatabase& database, const QString& pin, QObject* context)
{
    if (isEncryptedLock(database))
        return whenSecretOpens(database, crypto::Slot::Secret, pin, context,
                               [&database](const std::shared_ptr<crypto::SecretKey>&) { database.decryptWorld(); });
    return checkPin(database, pin, context).then(context, [&database](bool correct) {
        if (correct)
            deleteLock(database);
        return correct;
    });
}

bool AppSecurity::disablePinNow(AppDatabase& database, const QString& pin)
{
    if (isEncryptedLock(database)) {
        const crypto::KeyFile keys = crypto::KeyFile::read(database.keyFilePath());
        if (!keys.unlock(crypto::Slot::Secret, pin))
            return false;
        database.decryptWorld();
        return true;
    }
    const bool correct = checkPinNow(database, pin);
    if (correct)
        deleteLock(database);
    return correct;
}

} // namespace flirtdex
