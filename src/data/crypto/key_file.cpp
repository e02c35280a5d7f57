/*
 * Seals one data key under several secrets and keeps the seals in a small checksummed file. A
 * secret goes through Argon2id to a wrapping key, which seals or opens the data key with
 * XChaCha20-Poly1305; the data key itself is written only in that sealed form. Creating and
 * rewrapping share one sealing path, and both sealing and unlocking build the same associated
 * data, so these two directions must stay in step. Parsing checks every length and cost before a
 * slot is used, because unlocking trusts the values held in memory. Changes to a KeyFile stay in
 * memory until it is written.
 */
#include "data/crypto/key_file.h"

#include "data/crypto/recovery_code.h"
#include "data/store/store_types.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace flirtdex::crypto {

namespace message {
QString missing() { return u"Die Schlüsseldatei des Journals fehlt."_s; }
QString unreadable() { return u"Die Schlüsseldatei des Journals konnte nicht gelesen werden."_s; }
QString damaged() { return u"Die Schlüsseldatei des Journals ist beschädigt."_s; }
QString unsupportedVersion() { return u"Diese Version der Schlüsseldatei wird nicht unterstützt."_s; }
QString notWritten() { return u"Die Schlüsseldatei des Journals konnte nicht geschrieben werden."_s; }
// Thrown for a foreign key in rewrap, and also by create when the data key is empty.
QString keyMismatch() { return u"Der Schlüssel gehört nicht zu dieser Schlüsseldatei."_s; }
} // namespace message

namespace {

// The array has nine bytes with its closing NUL; magicSize leaves that one out wherever the magic
// is written or compared.
constexpr char magic[] = "KFXKEYS\n";
constexpr std::size_t magicSize = 8;
constexpr std::size_t headerSize = magicSize + 2 + 16;  // magic, version, count, key id
constexpr std::size_t slotHeaderSize = 1 + 1 + 8 + 8 + 16;
// With a 32-byte key a slot takes 34 + 24 + 32 + 16 = 106 bytes, so a file with two slots has 26 +
// 212 + 32 = 270.
constexpr std::size_t slotSize = slotHeaderSize + 24 + SecretKey::size + 16;
constexpr std::size_t checksumSize = crypto_generichash_BYTES;
constexpr std::uint8_t argon2id = 2;
constexpr int maxSlots = 8;
// Part of every key id: with other text here, fits would refuse the right key for files already
// written.
constexpr char keyIdContext[] = "flirtdex key id 1";

// Bounds for the parameters read from a file: a changed file must not make an
// opening derive for minutes or ask for more memory than a desktop has.
constexpr std::uint64_t maxOpsLimit = 64;
// Widened before the shift, as 2 << 30 does not fit a 32-bit int.
constexpr std::uint64_t maxMemLimit = std::uint64_t(2) << 30;

void putU64(QByteArray& out, std::uint64_t value)
{
    // Lowest byte first, whatever the byte order of the machine: 258 becomes 02 01 and six zero
    // bytes.
    for (int i = 0; i < 8; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

std::uint64_t getU64(const unsigned char* in)
{
    // Starts at the highest byte, so each step shifts what came before it up: 02 01 00... gives 1
    // at i = 1, then (1 << 8) | 2 = 258.
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

template <std::size_t N>
void putBytes(QByteArray& out, const std::array<unsigned char, N>& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(N));
}

template <std::size_t N>
void getBytes(std::array<unsigned char, N>& bytes, const unsigned char* in)
{
    std::memcpy(bytes.data(), in, N);
}

// The bytes a secret is derived from, in locked memory and wiped when they
// go: the UTF-8 text as typed, or for a recovery code its normalised form.
// Nothing for a recovery code that is not one.
class SecretBytes {
public:
    // Callers check valid() before they use text(): after a malformed recovery code the text is
    // left as default-constructed. A Secret is taken as typed and counts as valid even when empty.
    SecretBytes(Slot slot, const QString& secret)
    {
        if (slot == Slot::RecoveryCode) {
            std::optional<QString> code = recoverycode::normalize(secret);
            if (code) {
                _text = SecretText::take(*code);
            } else {
                _valid = false;
            }
        } else {
            _text = SecretText::copyOf(secret);
        }
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    [[nodiscard]] bool valid() const { return _valid; }
    [[nodiscard]] const SecretText& text() const { return _text; }

private:
    SecretText _text;
    bool _valid = true;
};

// The key that seals a slot: Argon2id of the secret, in locked memory.
SecretKey wrappingKey(const SecretText& secret, const KdfCost& cost, const unsigned char* salt)
{
    return SecretKey::filledBy([&](unsigned char* out) {
        // The same secret, salt and cost give the same key again, which is why salt and cost are
        // stored in the slot. A non-zero result means the derivation could not run, not that the
        // secret is wrong, so it throws instead of passing for a failed unlock.
        if (crypto_pwhash(out, SecretKey::size, secret.data(), secret.size(), salt, cost.opsLimit,
                          std::size_t(cost.memLimit), crypto_pwhash_ALG_ARGON2ID13)
            != 0)
            throw StoreError(u"Für die Schlüsselableitung reicht der Arbeitsspeicher nicht aus."_s);
        return true;
    });
}

} // namespace

KdfCost KdfCost::standard()
{
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

KdfCost KdfCost::least()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

QString KeyFile::pathFor(const QString& databasePath)
{
    return databasePath + u".keys"_s;
}

std::array<unsigned char, KeyFile::idSize> KeyFile::idOf(const SecretKey& key)
{
    std::array<unsigned char, idSize> id{};
    // The data key is the hash key and the fixed context the message, so the id can stand in the
    // file in the clear. The - 1 drops the closing NUL.
    crypto_generichash(id.data(), id.size(), reinterpret_cast<const unsigned char*>(keyIdContext),
                       sizeof keyIdContext - 1, key.data(), SecretKey::size);
    return id;
}

// Must yield the same bytes when sealing and when opening, or the tag check fails; any change in
// order or content locks out existing files. The slot count is left out, so rewrap can add a slot
// without resealing the others. The nonce is missing too, as the cipher takes it as an input of
// its own.
QByteArray KeyFile::associatedData(const SlotData& slot) const
{
    QByteArray data(magic, magicSize);
    data.append(char(version));
    putBytes(data, _id);
    data.append(char(slot.kind));
    data.append(char(argon2id));
    putU64(data, slot.cost.opsLimit);
    putU64(data, slot.cost.memLimit);
    putBytes(data, slot.salt);
    return data;
}

KeyFile::SlotData KeyFile::seal(Slot slot, const SecretKey& dataKey, const QString& secret, const KdfCost& cost,
                                const std::array<unsigned char, idSize>& id)
{
    const SecretBytes bytes(slot, secret);
    if (!bytes.valid())
        throw StoreError(u"Der Wiederherstellungscode ist ungültig."_s);
    SlotData data;
    data.kind = slot;
    data.cost = cost;
    // Fresh for each seal: the same secret used again still gets a different wrapping key, and no
    // nonce is carried over from the slot's previous seal.
    randombytes_buf(data.salt.data(), data.salt.size());
    randombytes_buf(data.nonce.data(), data.nonce.size());
    const SecretKey wrapping = wrappingKey(bytes.text(), cost, data.salt.data());
    // associatedData reads the id from a KeyFile, so a temporary one carries it; its slots stay
    // empty and are not looked at.
    KeyFile header;
    header._id = id;
    const QByteArray ad = header.associatedData(data);
    unsigned long long sealedLength = 0;
    // The output is the 32 key bytes plus a 16-byte tag, which fills data.sealed exactly.
    crypto_aead_xchacha20poly1305_ietf_encrypt(data.sealed.data(), &sealedLength, dataKey.data(), SecretKey::size,
                                               reinterpret_cast<const unsigned char*>(ad.constData()),
                                               std::size_t(ad.size()), nullptr, data.nonce.data(), wrapping.data());
    return data;
}

KeyFile KeyFile::create(const SecretKey& dataKey, const QString& secret, const QString& recoveryCode,
                        const KdfCost& cost)
{
    ensureSodium();
    if (dataKey.isEmpty())
        throw StoreError(message::keyMismatch());
    KeyFile file;
    file._id = idOf(dataKey);
    file._slots.push_back(seal(Slot::Secret, dataKey, secret, cost, file._id));
    // Both slots wrap the same data key under the same id, so either secret alone leads to it. The
    // costs add up, as the derivations run one after the other.
    file._slots.push_back(seal(Slot::RecoveryCode, dataKey, recoveryCode, cost, file._id));
    return file;
}

QFuture<KeyFile> KeyFile::createLater(const SecretKey& dataKey, const QString& secret, const QString& recoveryCode,
                                      const KdfCost& cost)
{
    // The task may outlive the caller's key, so it gets its own. The shared pointer lets the
    // lambda be copied without copying the key.
    auto key = std::make_shared<const SecretKey>(SecretKey::fromBytes(dataKey.data()));
    return QtConcurrent::run([key, secret, recoveryCode, cost] { return create(*key, secret, recoveryCode, cost); });
}

QByteArray KeyFile::toBytes() const
{
    QByteArray out(magic, magicSize);
    out.append(char(version));
    out.append(char(_slots.size()));
    putBytes(out, _id);
    for (const SlotData& slot : _slots) {
        out.append(char(slot.kind));
        out.append(char(argon2id));
        putU64(out, slot.cost.opsLimit);
        putU64(out, slot.cost.memLimit);
        putBytes(out, slot.salt);
        putBytes(out, slot.nonce);
        putBytes(out, slot.sealed);
    }
    // Has to come last: the hash covers all bytes appended so far, and fromBytes expects it at the
    // very end.
    std::array<unsigned char, checksumSize> checksum{};
    crypto_generichash(checksum.data(), checksum.size(), reinterpret_cast<const unsigned char*>(out.constData()),
                       std::size_t(out.size()), nullptr, 0);
    putBytes(out, checksum);
    return out;
}

KeyFile KeyFile::fromBytes(const QByteArray& bytes)
{
    ensureSodium();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    // At least 26 + 32 = 58 bytes are needed, which also makes the reads of version and count
    // below stay in bounds.
    if (size < headerSize + checksumSize || std::memcmp(in, magic, magicSize) != 0)
        throw StoreError(message::damaged());
    // The version comes before the checksum: a later format may end otherwise.
    if (in[magicSize] != version)
        throw StoreError(in[magicSize] > version ? message::unsupportedVersion() : message::damaged());
    const int count = in[magicSize + 1];
    // The size must match exactly: a count of 2 demands 270 bytes. This keeps every slot read in
    // the loop inside the buffer and refuses trailing bytes.
    if (count < 1 || count > maxSlots || size != headerSize + std::size_t(count) * slotSize + checksumSize)
        throw StoreError(message::damaged());
    std::array<unsigned char, checksumSize> checksum{};
    crypto_generichash(checksum.data(), checksum.size(), in, size - checksumSize, nullptr, 0);
    if (sodium_memcmp(checksum.data(), in + size - checksumSize, checksumSize) != 0)
        throw StoreError(message::damaged());

    KeyFile file;
    getBytes(file._id, in + magicSize + 2);
    const unsigned char* at = in + headerSize;
    for (int i = 0; i < count; ++i, at += slotSize) {
        SlotData slot;
        const std::uint8_t kind = at[0];
        // Checked before the cast to Slot, so no unknown kind gets into _slots.
        if ((kind != std::uint8_t(Slot::Secret) && kind != std::uint8_t(Slot::RecoveryCode)) || at[1] != argon2id)
            throw StoreError(message::damaged());
        slot.kind = Slot(kind);
        slot.cost = {getU64(at + 2), getU64(at + 10)};
        // The limits are tested here because unlock passes them straight to the derivation.
        // file.find sees the slots read so far, so a second slot of the same kind counts as
        // damage; otherwise find would return the first and hide the other.
        if (slot.cost.opsLimit < crypto_pwhash_OPSLIMIT_MIN || slot.cost.opsLimit > maxOpsLimit
            || slot.cost.memLimit < crypto_pwhash_MEMLIMIT_MIN || slot.cost.memLimit > maxMemLimit
            || slot.cost.memLimit > std::numeric_limits<std::size_t>::max() || file.find(slot.kind) != nullptr)
            throw StoreError(message::damaged());
        // Offsets within the slot: kind 0, algorithm 1, opsLimit 2, memLimit 10, salt 18, nonce
        // 34, sealed key 58, ending at 106. They must follow the order in toBytes.
        getBytes(slot.salt, at + 18);
        getBytes(slot.nonce, at + slotHeaderSize);
        getBytes(slot.sealed, at + slotHeaderSize + nonceSize);
        file._slots.push_back(slot);
    }
    return file;
}

KeyFile KeyFile::read(const QString& path)
{
    QFile file(path);
    // Asked first, so that an absent file is told apart from one that exists but cannot be opened.
    if (!file.exists())
        throw StoreError(message::missing());
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(message::unreadable(), file.errorString());
    // A key file has a few hundred bytes; anything much larger is not one.
    constexpr qint64 limit = 4096;
    // Even eight slots would make just 26 + 848 + 32 = 906 bytes.
    if (file.size() > limit)
        throw StoreError(message::damaged());
    const QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        throw StoreError(message::unreadable(), file.errorString());
    return fromBytes(bytes);
}

void KeyFile::write(const QString& path) const
{
    QSaveFile file(path);
    // QSaveFile writes a temporary file beside the target, flushes it to the
    // disk and renames it over the target on commit.
    const QByteArray bytes = toBytes();
    // The steps run in order and stop at the first failure; without a commit the old file at path
    // stays. Permissions are set before the commit, so the file is already limited to its owner
    // when it takes its name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !file.commit())
        throw StoreError(message::notWritten(), file.errorString());
    // Makes the rename itself durable. A throw here comes after the commit, so path already holds
    // the new file.
    if (!platform::syncFolder(QFileInfo(path).absolutePath()))
        throw StoreError(message::notWritten());
}

bool KeyFile::has(Slot slot) const
{
    return find(slot) != nullptr;
}

const KeyFile::SlotData* KeyFile::find(Slot slot) const
{
    const auto it = std::find_if(_slots.begin(), _slots.end(), [&](const SlotData& data) { return data.kind == slot; });
    // Points into _slots, so it is valid only until a slot is added.
    return it == _slots.end() ? nullptr : &*it;
}

std::optional<SecretKey> KeyFile::unlock(Slot slot, const QString& secret) const
{
    ensureSodium();
    const SecretBytes bytes(slot, secret);
    // A malformed recovery code ends here, without the cost of a derivation.
    if (!bytes.valid())
        return std::nullopt;
    return unlock(slot, bytes.text());
}

std::optional<SecretKey> KeyFile::unlock(Slot slot, const SecretText& secret) const
{
    ensureSodium();
    const SlotData* data = find(slot);
    if (data == nullptr)
        return std::nullopt;
    // Uses the cost stored in the slot, not the current standard.
    const SecretKey wrapping = wrappingKey(secret, data->cost, data->salt.data());
    const QByteArray ad = associatedData(*data);
    SecretKey key = SecretKey::filledBy([&](unsigned char* out) {
        unsigned long long length = 0;
        // A wrong secret gives another wrapping key and the tag does not match; a changed cost,
        // salt or id fails the same way. The false result then shows as an empty key below.
        return crypto_aead_xchacha20poly1305_ietf_decrypt(
                   out, &length, nullptr, data->sealed.data(), data->sealed.size(),
                   reinterpret_cast<const unsigned char*>(ad.constData()), std::size_t(ad.size()),
                   data->nonce.data(), wrapping.data())
            == 0 && length == SecretKey::size;
    });
    // The opened key must also match the file's id, so a slot holding some other key is treated
    // like a wrong secret.
    if (key.isEmpty() || !fits(key))
        return std::nullopt;
    return key;
}

QFuture<std::shared_ptr<SecretKey>> KeyFile::unlockLater(Slot slot, const QString& secret) const
{
    ensureSodium();
    // The worker holds the secret in locked memory only; it is wiped when the
    // task ends, not left in a captured string.
    auto bytes = std::make_shared<const SecretBytes>(slot, secret);
    // The task works on its own copy of the key file, so this object may change or go away
    // meanwhile. The lambda is mutable so that it can release the secret itself.
    return QtConcurrent::run([file = *this, slot, bytes = std::move(bytes)]() mutable -> std::shared_ptr<SecretKey> {
        if (!bytes->valid())
            return nullptr;
        auto key = file.unlock(slot, bytes->text());
        // Gives up the task's hold on the secret as soon as the derivation is done, before the
        // result is handed over.
        bytes.reset();
        return key ? std::make_shared<SecretKey>(std::move(*key)) : nullptr;
    });
}

void KeyFile::rewrap(Slot slot, const SecretKey& dataKey, const QString& secret, const KdfCost& cost)
{
    ensureSodium();
    if (!fits(dataKey))
        throw StoreError(message::keyMismatch());
    // Sealed into a local first: if this throws, the old slot is untouched and its secret still
    // works. The id stays the same, so the other slots remain valid.
    SlotData sealed = seal(slot, dataKey, secret, cost, _id);
    const auto it = std::find_if(_slots.begin(), _slots.end(), [&](const SlotData& data) { return data.kind == slot; });
    if (it == _slots.end())
        _slots.push_back(sealed);
    else
        *it = sealed;
}

bool KeyFile::fits(const SecretKey& key) const
{
    // Tested before idOf, which reads SecretKey::size bytes from the key. An empty key therefore
    // fits no file, and rewrap refuses it.
    if (key.isEmpty())
        return false;
    const auto id = idOf(key);
    // Compares in constant time, so the duration does not tell how many bytes agree.
    return sodium_memcmp(id.data(), _id.data(), idSize) == 0;
}

} // namespace flirtdex::crypto
