#pragma once

// The data key of an encrypted world, held only in locked memory.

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

} // namespace flirtdex::crypto
