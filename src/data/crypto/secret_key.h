#pragma once

// The data key of an encrypted world, held only in locked memory.

#include <QString>

#include <cstddef>
#include <functional>

namespace flirtdex::crypto {

// Initialises libsodium once; every function of this folder calls it first.
// Throws StoreError when the library cannot start (no secure random source).
void ensureSodium();

// A 256-bit key in memory of its own that is locked against swapping, guarded
// by inaccessible pages and kept out of core dumps (sodium_malloc). Move-only:
// there is never a second copy in ordinary memory. Wiped and freed when
// destroyed, moved from, or wiped on demand; an empty key holds nothing.
// Any thread may use a key; one key is not for two threads at the same time.
class SecretKey {
public:
    static constexpr std::size_t size = 32;

    // An empty key.
    SecretKey() noexcept = default;
    ~SecretKey();
    SecretKey(SecretKey&& other) noexcept;
    SecretKey& operator=(SecretKey&& other) noexcept;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;

    // size bytes from the operating system's secure random source.
    // Throws StoreError when no locked memory is available.
    [[nodiscard]] static SecretKey random();
    // A key of size bytes copied from bytes; the caller wipes its own copy.
    // Throws StoreError when no locked memory is available.
    [[nodiscard]] static SecretKey fromBytes(const unsigned char* bytes);
    // A key whose size bytes fill writes straight into locked memory (a
    // derivation, a decryption); an empty key when fill gives false. When fill
    // throws, the bytes are wiped and the exception passes on.
    [[nodiscard]] static SecretKey filledBy(const std::function<bool(unsigned char* bytes)>& fill);

    [[nodiscard]] bool isEmpty() const noexcept { return _bytes == nullptr; }
    // The size bytes, or nullptr for an empty key.
    [[nodiscard]] const unsigned char* data() const noexcept { return _bytes; }

    // Overwrites the bytes with zeros and frees them; the key is empty then.
    void wipe() noexcept;

    // The same bytes, compared in constant time. Two empty keys are equal.
    [[nodiscard]] bool sameAs(const SecretKey& other) const noexcept;

    // Calls use with the key as the text "x'" + 64 hexadecimal digits + "'"
    // (how SQLite's page encryption takes a raw key without deriving one). The
    // text lives in locked memory only during the call and is wiped after it.
    // Nothing happens for an empty key.
    void withRawKeyLiteral(const std::function<void(const char* text, int length)>& use) const;

private:
    explicit SecretKey(unsigned char* bytes) noexcept : _bytes(bytes) {}
    [[nodiscard]] static unsigned char* allocate();

    unsigned char* _bytes = nullptr;
};

// A secret as typed (a PIN, a passphrase, a recovery code) as UTF-8 bytes in
// locked memory like SecretKey's: what a derivation on a worker holds instead
// of a QString, so that no copy of the secret outlives the derivation in
// ordinary memory. Move-only; wiped and freed when destroyed or moved from.
class SecretText {
public:
    SecretText() noexcept = default;
    ~SecretText();
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    // The text's UTF-8 bytes in locked memory. The UTF-8 copy made on the
    // way is wiped; text itself is left empty, its characters overwritten
    // first when this string is their only holder (another holder's copy is
    // that holder's to wipe). Throws StoreError when no locked memory is free.
    [[nodiscard]] static SecretText take(QString& text);
    // The same for a text the caller keeps (and wipes) itself.
    [[nodiscard]] static SecretText copyOf(const QString& text);

    // The bytes (not terminated), and how many.
    [[nodiscard]] const char* data() const noexcept { return _bytes; }
    [[nodiscard]] std::size_t size() const noexcept { return _size; }
    // The text again, for an interface that takes a QString; the caller
    // wipes it after use.
    [[nodiscard]] QString toString() const { return QString::fromUtf8(_bytes, qsizetype(_size)); }

private:
    void wipe() noexcept;

    char* _bytes = nullptr;
    std::size_t _size = 0;
};

// Overwrites the characters of a string that is their only holder and
// empties it; a shared string is only emptied.
void wipeText(QString& text) noexcept;

} // namespace flirtdex::crypto
