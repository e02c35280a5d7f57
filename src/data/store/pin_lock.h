#pragma once

// The stored form of the PIN lock: the settings pin_salt and pin_hash, both
// URL-safe Base64. Only the format; deriving and checking a PIN is
// AppSecurity's.

#include <QByteArray>
#include <QString>

#include <optional>

namespace flirtdex::pinlock {

// Bytes of the derived key that pin_hash encodes.
inline constexpr int hashBytes = 32;

// Strict URL-safe Base64 decoding; nothing for any other text.
[[nodiscard]] std::optional<QByteArray> decodeBase64Url(const QString& text);

// True when the pair can be checked against a PIN: no lock at all (either key
// absent), or a salt that decodes and a hash in the exact form a derivation
// gives (32 bytes, encoded with its "=" fill). A lock that fails this opens
// with no PIN.
[[nodiscard]] bool isCheckable(const std::optional<QString>& hash, const std::optional<QString>& salt);

} // namespace flirtdex::pinlock
