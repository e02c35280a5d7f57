// The PIN check: a PIN as typed or piped in, against the world's stored lock.
// An input "P" + PIN is checked against the lock of the PIN "1234": only
// that PIN may open it (each such input costs a full key derivation). Any
// other input is a stored salt, a line break, a stored hash, a line break and
// a PIN, as a restored backup may bring the lock: any text must end in an
// answer, never in a failure, and the key is derived only for a salt that
// decodes.
#include "core/app_security.h"
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;
using flirtdex::AppSecurity;

namespace {

struct Lock {
    QString salt;
    QString hash;
};

const Lock& knownLock()
{
    static const Lock lock = [] {
        const QByteArray salt(AppSecurity::saltBytes, '\x5a');
        return Lock{AppSecurity::encodeBase64Url(salt), AppSecurity::deriveNow(u"1234"_s, salt)};
    }();
    return lock;
}

flirtdex::AppDatabase& store()
{
    static QTemporaryDir folder;
    static flirtdex::AppDatabase database(folder.path());
    static const bool quick = [] {
        // The settings change with every input; waiting for the disk each
        // time would only slow the search.
        flirtdex::sql::exec(database.db(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY");
        return true;
    }();
    (void)quick;
    return database;
}

// Whether a PIN opens the lock of "1234". The key derivation's HMAC pads a
// password shorter than its 64-byte block with zero bytes, so "1234" followed
// by zero bytes up to that length derives the same key.
bool opensKnownLock(const QString& pin)
{
    QByteArray password = pin.toUtf8();
    if (password.size() > 64)
        return false;
    while (password.endsWith('\0'))
        password.chop(1);
    return password == "1234";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool testsKnownLock = input.startsWith('P');
    Lock lock;
    QString pin;
    if (testsKnownLock) {
        lock = knownLock();
        pin = QString::fromUtf8(input.mid(1));
    } else {
        const QList<QByteArray> parts = input.split('\n');
        lock.salt = QString::fromUtf8(parts.at(0));
        lock.hash = QString::fromUtf8(parts.value(1));
        pin = QString::fromUtf8(input.mid(qMin(input.size(), parts.at(0).size() + parts.value(1).size() + 2)));
    }
    flirtdex::AppDatabase& database = store();
    try {
        database.setSetting(flirtdex::keys::pinSalt, lock.salt);
        database.setSetting(flirtdex::keys::pinHash, lock.hash);
        const bool opens = AppSecurity::checkPinNow(database, pin);
        if (testsKnownLock && opens != opensKnownLock(pin))
            std::abort();
    } catch (const flirtdex::StoreError&) {
        if (testsKnownLock)
            std::abort();  // the known lock always answers
    }
    return 0;
}
