// The updater's unpacker: any package, checked entry by entry and unpacked
// into a fresh folder. Nothing may be written outside that folder.
#include "installer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fs::path root = fs::temp_directory_path() / ("flirtdex_fuzz_unpack_" + std::to_string(getpid()));
    const fs::path staging = root / "staging";
    fs::remove_all(root);
    fs::create_directories(staging);
    try {
        const flirtdex::updater::Package package(data, size);
        package.unpack(staging);
    } catch (const std::exception&) {
        // InstallError for a refused or damaged package; filesystem_error for
        // an entry that cannot become a file (the installer reports both).
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        if (entry.path() != staging)
            std::abort();  // something landed beside the staging folder
    }
    fs::remove_all(root);
    return 0;
}
