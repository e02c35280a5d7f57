#include "data/crypto/secret_key.h"

#include "data/store/store_types.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace flirtdex::crypto {

void ensureSodium()
{
    // sodium_init is safe to call from several threads and more than once.
    if (sodium_init() < 0)
        throw StoreError(u"Die Verschlüsselung konnte nicht gestartet werden."_s);
}

unsigned char* SecretKey::allocate()
{
    ensureSodium();
    // sodium_malloc locks the pages (sodium_mlock) and excludes them from core
    // dumps where the system allows it; sodium_free wipes them.
    auto* bytes = static_cast<unsigned char*>(sodium_malloc(size));
    if (bytes == nullptr)
        throw StoreError(u"Für den Schlüssel ist kein geschützter Speicher frei."_s);
    return bytes;
}

SecretKey::~SecretKey() { wipe(); }

SecretKey::SecretKey(SecretKey&& other) noexcept : _bytes(std::exchange(other._bytes, nullptr)) {}

SecretKey& SecretKey::operator=(SecretKey&& other) noexcept
{
    if (this != &other) {
        wipe();
        _bytes = std::exchange(other._bytes, nullptr);
    }
    return *this;
}

SecretKey SecretKey::random()
{
    SecretKey key(allocate());
    randombytes_buf(key._bytes, size);
    return key;
}

SecretKey SecretKey::fromBytes(const unsigned char* bytes)
{
    SecretKey key(allocate());
    std::copy(bytes, bytes + size, key._bytes);
    return key;
}

SecretKey SecretKey::filledBy(const std::function<bool(unsigned char* bytes)>& fill)
{
    SecretKey key(allocate());
    if (!fill(key._bytes))
        key.wipe();
    return key;
}

void SecretKey::wipe() noexcept
{
    if (_bytes != nullptr) {
        sodium_memzero(_bytes, size);
        sodium_free(_bytes);
        _bytes = nullptr;
    }
}

bool SecretKey::sameAs(const SecretKey& other) const noexcept
{
    if (isEmpty() || other.isEmpty())
        return isEmpty() && other.isEmpty();
    return sodium_memcmp(_bytes, other._bytes, size) == 0;
}

void SecretKey::withRawKeyLiteral(const std::function<void(const char* text, int length)>& use) const
{
    if (isEmpty())
        return;
    constexpr std::size_t length = 2 + 2 * size + 1;  // x' … '
    auto* text = static_cast<char*>(sodium_malloc(length + 1));
    if (text == nullptr)
        throw StoreError(u"Für den Schlüssel ist kein geschützter Speicher frei."_s);
    text[0] = 'x';
    text[1] = '\'';
    sodium_bin2hex(text + 2, 2 * size + 1, _bytes, size);
    text[length - 1] = '\'';
    text[length] = '\0';
    struct Wipe {
        char* text;
        ~Wipe() { sodium_free(text); }
    } wipeAfter{text};
    use(text, static_cast<int>(length));
}

void wipeText(QString& text) noexcept
{
    // Writing through data() would first copy a shared string: only a sole
    // holder is overwritten in place (and keeps its zeroed buffer until it
    // goes); a shared one lets go of its reference.
    if (text.isDetached() && !text.isEmpty()) {
        sodium_memzero(text.data(), std::size_t(text.size()) * sizeof(QChar));
        text.resize(0);
    } else {
        text = QString();
    }
}

SecretText::~SecretText() { wipe(); }

SecretText::SecretText(SecretText&& other) noexcept
    : _bytes(std::exchange(other._bytes, nullptr))
    , _size(std::exchange(other._size, 0))
{
}

SecretText& SecretText::operator=(SecretText&& other) noexcept
{
    if (this != &other) {
        wipe();
        _bytes = std::exchange(other._bytes, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

SecretText SecretText::copyOf(const QString& text)
{
    ensureSodium();
    QByteArray utf8 = text.toUtf8();
    SecretText secret;
    // One byte more, so that an empty text has memory of its own as well.
    secret._bytes = static_cast<char*>(sodium_malloc(std::size_t(utf8.size()) + 1));
    if (secret._bytes == nullptr) {
        sodium_memzero(utf8.data(), std::size_t(utf8.size()));
        throw StoreError(u"Für den Schlüssel ist kein geschützter Speicher frei."_s);
    }
    secret._size = std::size_t(utf8.size());
    std::copy(utf8.cbegin(), utf8.cend(), secret._bytes);
    sodium_memzero(utf8.data(), std::size_t(utf8.size()));
    return secret;
}

SecretText SecretText::take(QString& text)
{
    SecretText secret = copyOf(text);
    wipeText(text);
    return secret;
}

void SecretText::wipe() noexcept
{
    if (_bytes != nullptr) {
        sodium_memzero(_bytes, _size);
        sodium_free(_bytes);
        _bytes = nullptr;
        _size = 0;
    }
}

} // namespace flirtdex::crypto
