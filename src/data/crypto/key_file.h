#pragma once

// The key file beside an encrypted world's database: the world's random data
// key, wrapped once per secret that opens it.

#include "data/crypto/secret_key.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace flirtdex::crypto {

// The secrets a key file holds a slot for.
enum class Slot : std::uint8_t {
    Secret = 1,        // the lock's PIN or passphrase, as typed
    RecoveryCode = 2,  // the recovery code (normalised, see recovery_code.h)
};

// The cost of Argon2id for one slot; stored in the slot, so a file keeps
// opening when the standard changes.
struct KdfCost {
    std::uint64_t opsLimit = 0;
    std::uint64_t memLimit = 0;  // bytes

    // 3 passes over 256 MiB: about 0.3 s on a fast desktop, 0.5 to 1 s on a
    // typical notebook. What the program writes.
    [[nodiscard]] static KdfCost standard();
    // The least libsodium accepts (1 pass, 8 KiB). Protects nothing; only for
    // tests, where hundreds of derivations must stay fast.
    [[nodiscard]] static KdfCost least();
};

// The file format (version 1), little-endian:
//   "KFXKEYS\n", version (1 byte), slot count (1 byte), key id (16 bytes),
//   per slot: kind (1), algorithm (1, Argon2id), opsLimit (8), memLimit (8),
//     salt (16), nonce (24), data key sealed with XChaCha20-Poly1305 (48),
//   BLAKE2b-256 of everything before it.
// The key id is a keyed hash of the data key: it tells whether a key fits the
// file without revealing anything of the key. Each slot's seal binds the file
// header and the slot's own parameters as associated data, so neither can be
// changed without the slot failing to open. The closing hash only tells damage
// from a wrong secret; integrity comes from the seals.
class KeyFile {
public:
    static constexpr int version = 1;

    // The key file of a database file: its path + ".keys".
    [[nodiscard]] static QString pathFor(const QString& databasePath);

    // A key file for dataKey with a slot for the secret and one for the
    // recovery code. Blocks for two derivations (about a second each): call
    // it on a worker thread. Throws StoreError when dataKey is empty or the
    // crypto library fails.
    [[nodiscard]] static KeyFile create(const SecretKey& dataKey, const QString& secret, const QString& recoveryCode,
                                        const KdfCost& cost = KdfCost::standard());

    // create on a worker thread. The data key is copied into locked memory
    // of the worker's own for as long as it runs.
    [[nodiscard]] static QFuture<KeyFile> createLater(const SecretKey& dataKey, const QString& secret,
                                                      const QString& recoveryCode,
                                                      const KdfCost& cost = KdfCost::standard());

    // Parses the bytes of a key file. Throws StoreError: message::damaged()
    // for a file that is truncated, changed or otherwise not a key file,
    // message::unsupportedVersion() for a later version.
    [[nodiscard]] static KeyFile fromBytes(const QByteArray& bytes);
    [[nodiscard]] QByteArray toBytes() const;

    // Reads and parses a key file. Throws StoreError: message::missing() when
    // there is no such file, message::unreadable() when it cannot be read,
    // else as fromBytes.
    [[nodiscard]] static KeyFile read(const QString& path);

    // Writes the file atomically: a temporary file beside it, flushed to the
    // disk, renamed over path, and the folder flushed; a crash leaves either
    // the old or the new file. Throws StoreError (message::notWritten()).
    void write(const QString& path) const;

    [[nodiscard]] bool has(Slot slot) const;

    // The data key when secret opens the slot; nothing for a wrong secret or
    // a missing slot. Blocks for one derivation: call it on a worker thread
    // (unlockLater). Throws StoreError when the crypto library fails.
    [[nodiscard]] std::optional<SecretKey> unlock(Slot slot, const QString& secret) const;
    // The same for a secret already in locked memory (a recovery code in its
    // normalised form).
    [[nodiscard]] std::optional<SecretKey> unlock(Slot slot, const SecretText& secret) const;

    // unlock on a worker thread; the key file is copied for the worker. The
    // result is the key behind a shared pointer (a future's result is copied);
    // nullptr for a wrong secret.
    [[nodiscard]] QFuture<std::shared_ptr<SecretKey>> unlockLater(Slot slot, const QString& secret) const;

    // Wraps dataKey for a new secret in the slot, replacing the slot's old
    // seal or adding the slot. The data key itself stays: whatever it
    // encrypts stays readable. Blocks for one derivation. Throws StoreError
    // (message::keyMismatch()) when dataKey is not the key this file wraps,
    // so a slot can never open a different key than the others.
    void rewrap(Slot slot, const SecretKey& dataKey, const QString& secret, const KdfCost& cost = KdfCost::standard());

    // Whether key is the data key of this file (by the key id).
    [[nodiscard]] bool fits(const SecretKey& key) const;

private:
    static constexpr std::size_t saltSize = 16;
    static constexpr std::size_t nonceSize = 24;
    static constexpr std::size_t sealedSize = SecretKey::size + 16;
    static constexpr std::size_t idSize = 16;

    struct SlotData {
        Slot kind = Slot::Secret;
        KdfCost cost;
        std::array<unsigned char, saltSize> salt{};
        std::array<unsigned char, nonceSize> nonce{};
        std::array<unsigned char, sealedSize> sealed{};
    };

    [[nodiscard]] static std::array<unsigned char, idSize> idOf(const SecretKey& key);
    [[nodiscard]] static SlotData seal(Slot slot, const SecretKey& dataKey, const QString& secret,
                                       const KdfCost& cost, const std::array<unsigned char, idSize>& id);
    [[nodiscard]] QByteArray associatedData(const SlotData& slot) const;
    [[nodiscard]] const SlotData* find(Slot slot) const;

    std::array<unsigned char, idSize> _id{};
    std::vector<SlotData> _slots;
};

namespace message {
[[nodiscard]] QString missing();
[[nodiscard]] QString unreadable();
[[nodiscard]] QString damaged();
[[nodiscard]] QString unsupportedVersion();
[[nodiscard]] QString notWritten();
[[nodiscard]] QString keyMismatch();
} // namespace message

} // namespace flirtdex::crypto
