// The updater's unpacker: any package, checked entry by entry and unpacked
// into a fresh folder. Nothing at all may be written outside that folder:
// while it unpacks, every call that makes, opens for writing, changes or
// removes a file or folder has its path checked (links followed as the
// kernel would), and afterwards the run's own private root holds nothing but
// the folder.
#include "installer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The folder being unpacked into (canonical), while the unpacking runs.
const fs::path* unpacking = nullptr;

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

fs::path absoluteOf(int folder, const char* path)
{
    const fs::path given(path);
    if (given.is_absolute())
        return given;
    std::error_code error;
    const fs::path base =
        folder == AT_FDCWD ? fs::current_path(error) : fs::read_symlink("/proc/self/fd/" + std::to_string(folder), error);
    return base / given;
}

// Where a call on the path lands: its folder with every link resolved, and
// the last part itself (a call on a link changes the link, not its target).
bool landsInside(int folder, const char* path)
{
    const fs::path full = absoluteOf(folder, path).lexically_normal();
    std::error_code error;
    fs::path parent = fs::weakly_canonical(full.parent_path(), error);
    if (error)
        return false;
    const fs::path landing = (parent / full.filename()).lexically_normal();
    return std::mismatch(unpacking->begin(), unpacking->end(), landing.begin(), landing.end()).first
           == unpacking->end();
}

void check(int folder, const char* path, const char* call)
{
    if (unpacking && !landsInside(folder, path)) {
        std::fprintf(stderr, "%s(\"%s\") outside the folder being unpacked into (%s)\n", call, path,
                     unpacking->c_str());
        std::abort();
    }
}

bool writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

// The calls that change the file system, as the unpacker and the libraries
// under it reach them.
extern "C" {

// The opening functions take the mode only with O_CREAT or O_TMPFILE.
#define OPENED(folder, name, ...)                      \
    static const auto real = next<decltype(&::name)>(#name); \
    va_list arguments;                                  \
    va_start(arguments, flags);                         \
    const mode_t mode = modeOf(flags, arguments);       \
    va_end(arguments);                                  \
    if (writes(flags))                                  \
        check(folder, path, #name);                     \
    return real(__VA_ARGS__, flags, mode)

int open(const char* path, int flags, ...)
{
    OPENED(AT_FDCWD, open, path);
}

int open64(const char* path, int flags, ...)
{
    OPENED(AT_FDCWD, open64, path);
}

int openat(int folder, const char* path, int flags, ...)
{
    OPENED(folder, openat, folder, path);
}

// The C library's fopen opens past the functions above.
FILE* fopen(const char* path, const char* mode)
{
    static const auto real = next<decltype(&::fopen)>("fopen");
    if (std::strpbrk(mode, "wa+"))
        check(AT_FDCWD, path, "fopen");
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    return fopen(path, mode);
}

int mkdir(const char* path, mode_t mode)
{
    static const auto real = next<decltype(&::mkdir)>("mkdir");
    check(AT_FDCWD, path, "mkdir");
    return real(path, mode);
}

int chmod(const char* path, mode_t mode)
{
    static const auto real = next<decltype(&::chmod)>("chmod");
    check(AT_FDCWD, path, "chmod");
    return real(path, mode);
}

int fchmodat(int folder, const char* path, mode_t mode, int flags)
{
    static const auto real = next<decltype(&::fchmodat)>("fchmodat");
    check(folder, path, "fchmodat");
    return real(folder, path, mode, flags);
}

int rename(const char* from, const char* to)
{
    static const auto real = next<decltype(&::rename)>("rename");
    check(AT_FDCWD, from, "rename");
    check(AT_FDCWD, to, "rename");
    return real(from, to);
}

int symlink(const char* target, const char* path)
{
    static const auto real = next<decltype(&::symlink)>("symlink");
    check(AT_FDCWD, path, "symlink");
    return real(target, path);
}

int link(const char* from, const char* to)
{
    static const auto real = next<decltype(&::link)>("link");
    check(AT_FDCWD, to, "link");
    return real(from, to);
}

int unlink(const char* path)
{
    static const auto real = next<decltype(&::unlink)>("unlink");
    check(AT_FDCWD, path, "unlink");
    return real(path);
}

int rmdir(const char* path)
{
    static const auto real = next<decltype(&::rmdir)>("rmdir");
    check(AT_FDCWD, path, "rmdir");
    return real(path);
}

int remove(const char* path)
{
    static const auto real = next<decltype(&::remove)>("remove");
    check(AT_FDCWD, path, "remove");
    return real(path);
}

int truncate(const char* path, off_t length)
{
    static const auto real = next<decltype(&::truncate)>("truncate");
    check(AT_FDCWD, path, "truncate");
    return real(path, length);
}

} // extern "C"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A private root per run, the target folder two levels down, so that an
    // entry climbing out by one or two levels lands in the root, which must
    // hold nothing else afterwards.
    static const fs::path base = fs::temp_directory_path() / ("flirtdex_fuzz_unpack_" + std::to_string(getpid()));
    static unsigned long run = 0;
    const fs::path root = base / std::to_string(++run);
    const fs::path staging = root / "program" / "staging";
    fs::create_directories(staging);
    const fs::path target = fs::canonical(staging);
    unpacking = &target;
    try {
        const flirtdex::updater::Package package(data, size);
        package.unpack(staging);
    } catch (const std::exception&) {
        // InstallError for a refused or damaged package; filesystem_error for
        // an entry that cannot become a file (the installer reports both).
    }
    unpacking = nullptr;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->path() == staging) {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->path() != staging.parent_path()) {
            std::fprintf(stderr, "%s landed outside the folder being unpacked into\n", entry->path().c_str());
            std::abort();
        }
    }
    fs::remove_all(base);
    return 0;
}
