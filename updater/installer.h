#pragma once

// Installing one update package into the program folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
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

// An update package read from bytes in memory, which must outlive it. Every
// entry is checked when it is opened: absolute paths, drive letters, colons,
// backslashes, ".." parts, links, special files and anything inside the data
// folder throw InstallError, as does an archive that is no readable ZIP.
class Package {
public:
    Package(const std::uint8_t* bytes, std::size_t size);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Writes every entry below staging (an existing, empty folder). Throws
    // InstallError for an entry that is damaged or cannot be written, and
    // std::filesystem::filesystem_error when a folder cannot be made.
    void unpack(const std::filesystem::path& staging) const;

private:
    struct Archive;
    std::unique_ptr<Archive> _archive;
};

// Verifies the package's signature on the exact bytes it then unpacks, unpacks
// every entry into a new folder inside the program folder (refusing absolute
// paths, drive letters, ".." parts, links and anything inside the data folder),
// then replaces the program's files, and finally writes update_state.json.
// The folders lib/, plugins/ and qml/ are replaced whole when the package
// brings them: their files that the package lacks are removed as well.
// Any failure puts back every file it replaced and throws InstallError: the
// old program stays as it was.
void install(const Request& request);

// "now" in UTC as ISO 8601 with milliseconds and the zone letter Z.
[[nodiscard]] std::string utcNow();

} // namespace flirtdex::updater
