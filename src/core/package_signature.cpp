/*
 * Encodes and decodes Base64 and checks Ed25519 signatures with OpenSSL. verify turns the key and
 * signature texts into raw bytes through fromBase64, checks their lengths, and only then hands
 * them to OpenSSL. Malformed text gives an empty optional, and a failed OpenSSL step in verify
 * gives false.
 */
#include "core/package_signature.h"

#include <openssl/evp.h>

#include <memory>

namespace flirtdex::signature {

namespace {

constexpr std::size_t publicKeySize = 32;
constexpr std::size_t signatureSize = 64;

std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string toBase64(const std::uint8_t* data, std::size_t size)
{
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // writes: 64 bytes need 88 + 1. The resize below drops the NUL.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, int(size));
    out.resize(std::size_t(written));
    return out;
}

std::optional<Bytes> fromBase64(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2)
        return std::nullopt;
    // Only the trailing '=' signs are skipped, so one in the middle, or a line break inside the
    // text, is refused here before OpenSSL sees it.
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'))
            return std::nullopt;
    }
    // Four characters decode to three bytes: 88 characters give 66, and two '=' cut that to 64
    // below.
    Bytes out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(std::size_t(written) - padding);
    return out;
}

bool verify(std::string_view publicKeyBase64, const std::uint8_t* data, std::size_t size, std::string_view signatureText)
{
    const std::optional<Bytes> key = fromBase64(publicKeyBase64);
    const std::optional<Bytes> sig = fromBase64(signatureText);
    if (!key || key->size() != publicKeySize || !sig || sig->size() != signatureSize)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()), &EVP_PKEY_free);
    if (!pkey)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Ed25519 signs the whole message in one pass.
    return EVP_DigestVerify(context.get(), sig->data(), sig->size(), data, size) == 1;
}

} // namespace flirtdex::signature
