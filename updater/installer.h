#pragma once

// Installing one update package into the program folder.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace flirtdex::updater {

// A failure; the message is one German sentence for the user.
class InstallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Request {
    std::filesystem::path package;        // the downloaded ZIP; its signature lies beside it as PACKAGE.sig
    std::filesystem::path programFolder;
    std::filesystem::path dataFolder;     // only update_state.json in it is ever written
    std::string token;                    // recorded as lastInstalledToken
    std::string publishedAt;              // ISO 8601 UTC; lastInstalledAt is never earlier than this
    std::string publicKey;                // Base64 Ed25519 key the signature must match
};

// Verifies the package's signature on the exact bytes it then unpacks, unpacks
// every entry into a new folder inside the program folder (refusing absolute
// paths, drive letters, ".." parts, links and anything inside the data folder),
// then replaces the program's files, and finally writes update_state.json.
// Any failure puts back every file it replaced and throws InstallError: the
// old program stays as it was.
void install(const Request& request);

// "now" in UTC as ISO 8601 with milliseconds and the zone letter Z.
[[nodiscard]] std::string utcNow();

} // namespace flirtdex::updater
