#pragma once

// The recovery code of an encrypted world: shown once when the lock is set,
// it opens the world's key file when the secret is lost.

#include <QString>

#include <optional>

namespace flirtdex::crypto {

// 30 symbols of the alphabet 0-9 and A-Z without I, L, O and U (5 bits each,
// 150 bits in all), written in six groups of five: "7K3QX-M9D2F-…".
namespace recoverycode {

inline constexpr int groups = 6;
inline constexpr int groupLength = 5;

// A new code from the operating system's secure random source, in groups.
// Throws StoreError when the crypto library cannot start.
[[nodiscard]] QString generate();

// The code as the key file's slot takes it: upper case, without spaces and
// hyphens, with O read as 0 and I and L as 1 (the letters a reader mistakes
// for the digits). Nothing when what remains is not 30 symbols of the
// alphabet.
[[nodiscard]] std::optional<QString> normalize(const QString& typed);

} // namespace recoverycode

} // namespace flirtdex::crypto
