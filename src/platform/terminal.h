#pragma once

#include <QString>

#include <optional>

namespace flirtdex::platform {

// Shows the prompt on the terminal and reads one line from it with echo switched
// off (the controlling terminal, not standard input, so piped input stays for
// the command). Nothing when there is no terminal. The line ends at the first
// line break, which is not part of the result.
[[nodiscard]] std::optional<QString> readSecretFromTerminal(const QString& prompt);

} // namespace flirtdex::platform
