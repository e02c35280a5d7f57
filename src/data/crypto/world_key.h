#pragma once

// What the program knows of the open world's encryption, shared by the
// opening, the pictures and the backups.

#include "data/crypto/key_file.h"
#include "data/crypto/secret_key.h"

#include <QMutex>

#include <memory>
#include <optional>

namespace flirtdex::crypto {

// A plain world has no key file. An encrypted world has one, and while it is
// unlocked, its data key. Whoever opens or locks the world tells this object;
// whoever reads pictures or writes backups asks it. Safe on any thread.
class WorldKey {
public:
    // The world is encrypted with the key that file wraps, unlocked now.
    // Throws StoreError (message::keyMismatch()) when key does not fit file.
    void unlock(const KeyFile& file, SecretKey key);
    // The world is encrypted with that key file and not unlocked yet.
    void setLocked(const KeyFile& file);
    // The world stays encrypted; its key is wiped. A worker that holds the
    // key (key()) keeps it until it is done; it is wiped then.
    void lock();
    // A plain world: no key file, no key.
    void clear();

    [[nodiscard]] bool isEncrypted() const;
    // The data key while unlocked; nullptr for a plain or a locked world.
    [[nodiscard]] std::shared_ptr<const SecretKey> key() const;
    // The key file of an encrypted world (its slots go into its backups).
    [[nodiscard]] std::optional<KeyFile> keyFile() const;

private:
    mutable QMutex _lock;
    std::optional<KeyFile> _file;
    std::shared_ptr<const SecretKey> _key;
};

} // namespace flirtdex::crypto
