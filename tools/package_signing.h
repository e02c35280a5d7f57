#pragma once

// Making Ed25519 key pairs and signing update packages. Developer side only:
// the program and the updater only ever verify (core/package_signature.h).

#include <string>
#include <vector>
#include <cstdint>

namespace flirtdex::signing {

struct KeyPair {
    std::string privateKeyPem;    // PKCS #8, unencrypted: keep it out of the repository
    std::string publicKeyBase64;  // the 32 raw bytes: the value of the build setting
};

// Throws std::runtime_error when the crypto library fails.
[[nodiscard]] KeyPair generateKeyPair();

// The content of NAME.zip.sig for the package bytes: Base64 of the signature
// and a line break. Throws std::runtime_error for an unusable key.
[[nodiscard]] std::string sign(const std::string& privateKeyPem, const std::vector<std::uint8_t>& data);

// The public key (Base64) that belongs to a private key.
[[nodiscard]] std::string publicKeyOf(const std::string& privateKeyPem);

} // namespace flirtdex::signing
