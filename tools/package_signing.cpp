/*
 * Makes Ed25519 key pairs and signatures through OpenSSL's EVP interface and hands them out as
 * text. The PEM that generateKeyPair writes is what sign and publicKeyOf parse again, through one
 * shared reader that refuses other key types. No state survives between calls. OpenSSL objects sit
 * in smart pointers, so a throw halfway still frees them.
 */
#include "package_signing.h"

#include "core/package_signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

namespace flirtdex::signing {

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

PKey readPrivateKey(const std::string& pem)
{
    Bio bio(BIO_new_mem_buf(pem.data(), int(pem.size())), &BIO_free);
    PKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw std::runtime_error("not an Ed25519 private key in PEM form");
    return key;
}

std::string publicKeyBase64(EVP_PKEY* key)
{
    unsigned char raw[32];
    std::size_t size = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key, raw, &size) != 1 || size != sizeof raw)
        throw std::runtime_error("cannot read the public key");
    return signature::toBase64(raw, size);
}

} // namespace

KeyPair generateKeyPair()
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* raw = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &raw) != 1)
        throw std::runtime_error("key generation failed");
    // Keygen hands over ownership of the raw key, so it is wrapped before the next step that can
    // throw.
    PKey key(raw, &EVP_PKEY_free);
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("cannot write the private key");
    char* pem = nullptr;
    // The memory belongs to the BIO and has no terminating zero, so it is copied by length before
    // the BIO is freed.
    const long length = BIO_get_mem_data(bio.get(), &pem);
    return {std::string(pem, std::size_t(length)), publicKeyBase64(key.get())};
}

std::string sign(const std::string& privateKeyPem, const std::vector<std::uint8_t>& data)
{
    PKey key = readPrivateKey(privateKeyPem);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char raw[64];
    std::size_t size = sizeof raw;
    // Ed25519 does its own hashing, so no digest is named and the whole message goes in with one
    // call.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), raw, &size, data.data(), data.size()) != 1)
        throw std::runtime_error("signing failed");
    return signature::toBase64(raw, size) + "\n";
}

std::string publicKeyOf(const std::string& privateKeyPem)
{
    return publicKeyBase64(readPrivateKey(privateKeyPem).get());
}

} // namespace flirtdex::signing
