// A library the fault tests preload into the command-line program. It counts
// the calls that change files (writes, flushes to disk, truncations, renames,
// links, new files and folders, removals) and, as the environment asks:
//
//   FLIRTDEX_IO_KILL_AT=N    the process kills itself with SIGKILL right before
//                            its Nth such call, as a power cut or a crash would;
//   FLIRTDEX_IO_FAIL_FROM=N  the Nth call and every later one fail with ENOSPC,
//                            as on a full disk (removals still work there);
//   FLIRTDEX_IO_COUNT_FILE   the number of calls is written to this file at exit.
//
// Writes to standard input, output and error are neither counted nor failed,
// so the program can still say what went wrong. Never part of the program.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<long> calls{0};
long killAt = 0;
long failFrom = 0;
const char* countFile = nullptr;

long number(const char* name)
{
    const char* text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : 0;
}

__attribute__((constructor)) void readSettings()
{
    killAt = number("FLIRTDEX_IO_KILL_AT");
    failFrom = number("FLIRTDEX_IO_FAIL_FROM");
    countFile = std::getenv("FLIRTDEX_IO_COUNT_FILE");
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

#define REAL(name) static const auto real = next<decltype(&::name)>(#name)

// Counts one call; true when it must fail. removal: the call only frees space.
bool changes(bool removal = false)
{
    const long index = ++calls;
    if (killAt > 0 && index == killAt)
        kill(getpid(), SIGKILL);
    if (failFrom > 0 && index >= failFrom && !removal) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

bool counted(int fd)
{
    return fd > STDERR_FILENO;
}

bool creates(int flags)
{
    return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

__attribute__((destructor)) void writeCount()
{
    if (!countFile)
        return;
    const long total = calls.load();
    REAL(open64);
    const int fd = real(countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", total);
    static const auto realWrite = next<decltype(&::write)>("write");
    (void)!realWrite(fd, text, size_t(length));
    static const auto realClose = next<decltype(&::close)>("close");
    realClose(fd);
}

} // namespace

// One interposed function: the call is counted (unless `fails` says it is not
// to be) and passed on, or fails with ENOSPC.
#define INTERPOSE(result, name, parameters, arguments, fails) \
    result name parameters                                    \
    {                                                         \
        REAL(name);                                           \
        if (fails)                                            \
            return -1;                                        \
        return real arguments;                                \
    }

// The opening functions take the mode only with O_CREAT or O_TMPFILE.
#define READ_MODE(flags, mode)                       \
    mode_t mode = 0;                                 \
    {                                                \
        va_list arguments;                           \
        va_start(arguments, flags);                  \
        if (creates(flags))                          \
            mode = mode_t(va_arg(arguments, int));   \
        va_end(arguments);                           \
    }

extern "C" {

INTERPOSE(ssize_t, write, (int fd, const void* data, size_t size), (fd, data, size), counted(fd) && changes())
INTERPOSE(ssize_t, pwrite, (int fd, const void* data, size_t size, off_t at), (fd, data, size, at),
          counted(fd) && changes())
INTERPOSE(ssize_t, pwrite64, (int fd, const void* data, size_t size, off64_t at), (fd, data, size, at),
          counted(fd) && changes())
INTERPOSE(ssize_t, writev, (int fd, const iovec* parts, int count), (fd, parts, count), counted(fd) && changes())
INTERPOSE(int, fsync, (int fd), (fd), changes())
INTERPOSE(int, fdatasync, (int fd), (fd), changes())
INTERPOSE(int, ftruncate, (int fd, off_t length), (fd, length), changes())
INTERPOSE(int, ftruncate64, (int fd, off64_t length), (fd, length), changes())
INTERPOSE(int, rename, (const char* from, const char* to), (from, to), changes())
INTERPOSE(int, renameat, (int fromFolder, const char* from, int toFolder, const char* to),
          (fromFolder, from, toFolder, to), changes())
INTERPOSE(int, renameat2, (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags),
          (fromFolder, from, toFolder, to, flags), changes())
INTERPOSE(int, link, (const char* from, const char* to), (from, to), changes())
INTERPOSE(int, linkat, (int fromFolder, const char* from, int toFolder, const char* to, int flags),
          (fromFolder, from, toFolder, to, flags), changes())
INTERPOSE(int, mkdir, (const char* path, mode_t mode), (path, mode), changes())
INTERPOSE(int, mkdirat, (int folder, const char* path, mode_t mode), (folder, path, mode), changes())
// Removals free space: counted, never failed.
INTERPOSE(int, unlink, (const char* path), (path), changes(true))
INTERPOSE(int, unlinkat, (int folder, const char* path, int flags), (folder, path, flags), changes(true))
INTERPOSE(int, rmdir, (const char* path), (path), changes(true))

int open(const char* path, int flags, ...)
{
    REAL(open);
    READ_MODE(flags, mode)
    return creates(flags) && changes() ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    REAL(open64);
    READ_MODE(flags, mode)
    return creates(flags) && changes() ? -1 : real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    REAL(openat);
    READ_MODE(flags, mode)
    return creates(flags) && changes() ? -1 : real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    REAL(openat64);
    READ_MODE(flags, mode)
    return creates(flags) && changes() ? -1 : real(folder, path, flags, mode);
}

} // extern "C"
