#pragma once

// Detached Ed25519 signatures of update packages. Every package NAME.zip is
// published with NAME.zip.sig beside it: the Base64 text of the 64-byte
// signature over the package's exact bytes. The program checks it after the
// download and the separate updater checks it again on the file it unpacks.
//
// Plain C++ without Qt: the updater program links this file on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flirtdex::signature {

using Bytes = std::vector<std::uint8_t>;

// Standard Base64 (with padding) of bytes, and its strict decoding; white space
// around the text is ignored, anything else that is not Base64 gives nothing.
[[nodiscard]] std::string toBase64(const std::uint8_t* data, std::size_t size);
[[nodiscard]] std::optional<Bytes> fromBase64(std::string_view text);

// True when `signatureText` (the content of a .sig file) is a valid Ed25519
// signature of `data` under the public key (Base64 of its 32 raw bytes).
// A malformed key or signature gives false.
[[nodiscard]] bool verify(std::string_view publicKeyBase64, const std::uint8_t* data, std::size_t size,
                          std::string_view signatureText);

} // namespace flirtdex::signature
