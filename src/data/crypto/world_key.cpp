/*
 * Guards the key file and the data key with one mutex and hands the key out as a shared pointer,
 * so a reader's copy outlives lock(). The presence of the key file alone says whether the world is
 * encrypted.
 */
#include "data/crypto/world_key.h"

#include "data/store/store_types.h"

namespace flirtdex::crypto {

void WorldKey::unlock(const KeyFile& file, SecretKey key)
{
    if (!file.fits(key))
        throw StoreError(message::keyMismatch());
    auto shared = std::make_shared<const SecretKey>(std::move(key));
    const QMutexLocker locker(&_lock);
    _file = file;
    _key = std::move(shared);
}

void WorldKey::setLocked(const KeyFile& file)
{
    // Declared before the locker, so it is destroyed after the mutex is released; a last reference
    // wipes the key outside the lock.
    std::shared_ptr<const SecretKey> dropped;
    const QMutexLocker locker(&_lock);
    dropped = std::exchange(_key, nullptr);
    _file = file;
}

void WorldKey::lock()
{
    std::shared_ptr<const SecretKey> dropped;
    const QMutexLocker locker(&_lock);
    dropped = std::exchange(_key, nullptr);
}

void WorldKey::clear()
{
    std::shared_ptr<const SecretKey> dropped;
    const QMutexLocker locker(&_lock);
    dropped = std::exchange(_key, nullptr);
    _file.reset();
}

bool WorldKey::isEncrypted() const
{
    const QMutexLocker locker(&_lock);
    return _file.has_value();
}

std::shared_ptr<const SecretKey> WorldKey::key() const
{
    const QMutexLocker locker(&_lock);
    return _key;
}

std::optional<KeyFile> WorldKey::keyFile() const
{
    const QMutexLocker locker(&_lock);
    return _file;
}

} // namespace flirtdex::crypto
