// A library the fault tests preload into the command-line program. It counts
// the calls that change files (writes, flushes to disk, truncations, renames,
// links, new files and folders, removals) and, as the environment asks:
//
//   FLIRTDEX_IO_KILL_AT=N    the process kills itself with SIGKILL right before
//                            its Nth such call, as a crash would;
//   FLIRTDEX_IO_CUT_AT=N     the power fails right before the Nth call: what
//                            was not flushed to disk is lost (power_cut.h);
//   FLIRTDEX_IO_CUT_AT_EXIT  the power fails as the process ends, after it
//                            has said what it did;
//   FLIRTDEX_IO_FAIL_FROM=N  the Nth call and every later one fail with ENOSPC,
//                            as on a full disk (removals still work there);
//   FLIRTDEX_IO_FAIL_UNDER   an absolute folder: only the calls on files below it
//                            fail (from the first one, unless FAIL_FROM says
//                            otherwise), as on a full disk beside others;
//   FLIRTDEX_IO_COUNT_FILE   the number of calls is written to this file at exit.
//
// Writes to standard input, output and error are neither counted nor failed,
// so the program can still say what went wrong. Never part of the program.
#include "power_cut.h"
#include "real.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

namespace cut = iohook::powercut;

std::atomic<long> calls{0};
long killAt = 0;
long cutAt = 0;
long failFrom = 0;
const char* countFile = nullptr;
const char* failUnder = nullptr;

long number(const char* name)
{
    const char* text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : 0;
}

bool cutAtExit = false;

__attribute__((constructor)) void readSettings()
{
    killAt = number("FLIRTDEX_IO_KILL_AT");
    cutAt = number("FLIRTDEX_IO_CUT_AT");
    failFrom = number("FLIRTDEX_IO_FAIL_FROM");
    countFile = std::getenv("FLIRTDEX_IO_COUNT_FILE");
    failUnder = std::getenv("FLIRTDEX_IO_FAIL_UNDER");
    if (failUnder && failFrom <= 0)
        failFrom = 1;
    cutAtExit = cut::start() && std::getenv("FLIRTDEX_IO_CUT_AT_EXIT");
}

// While a power cut is to come, one call at a time: the record of what is
// unflushed follows the calls in their order, and no thread writes while the
// cut undoes.
struct Serial {
    Serial()
    {
        if (cut::enabled())
            lock().lock();
    }
    ~Serial()
    {
        if (cut::enabled())
            lock().unlock();
    }
    Serial(const Serial&) = delete;
    Serial& operator=(const Serial&) = delete;
    static std::recursive_mutex& lock()
    {
        static std::recursive_mutex mutex;
        return mutex;
    }
};

// Registered at the first counted call, after the record of the cut exists,
// so the exit runs it before that record is destroyed.
void cutAsTheProcessEnds()
{
    std::fflush(nullptr);  // the answer is out before the power goes
    const Serial serial;
    cut::cut();
}

// Where a call writes, for FLIRTDEX_IO_FAIL_UNDER: a descriptor's file, or a
// path as seen from a folder descriptor (AT_FDCWD: the working folder).
std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

std::string pathOf(int folder, const char* path)
{
    if (path && path[0] == '/')
        return path;
    std::string base;
    if (folder == AT_FDCWD) {
        char working[4096];
        base = getcwd(working, sizeof working) ? working : "";
    } else {
        base = pathOf(folder);
    }
    return base + "/" + (path ? path : "");
}

// True when the call may fail: always, unless only a folder's calls fail.
bool inFailingArea(const std::string& path)
{
    if (!failUnder)
        return true;
    const size_t length = std::strlen(failUnder);
    return path.compare(0, length, failUnder) == 0 && (path.size() == length || path[length] == '/');
}

bool inFailingArea(int fd)
{
    return !failUnder || inFailingArea(pathOf(fd));
}

bool inFailingArea(int folder, const char* path)
{
    return !failUnder || inFailingArea(pathOf(folder, path));
}

// Counts one call; true when it must fail. removal: the call only frees space;
// elsewhere: the call writes outside the folder that fails.
bool changes(bool removal = false, bool elsewhere = false)
{
    const long index = ++calls;
    if (cutAtExit && index == 1)
        std::atexit(cutAsTheProcessEnds);
    if (killAt > 0 && index == killAt)
        kill(getpid(), SIGKILL);
    if (cutAt > 0 && index == cutAt)
        cut::cut();
    if (failFrom > 0 && index >= failFrom && !removal && !elsewhere) {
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
    REAL_AS(realOpen, open64);
    REAL_AS(realWrite, write);
    REAL_AS(realClose, close);
    const int fd = realOpen(countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", total);
    (void)!realWrite(fd, text, size_t(length));
    realClose(fd);
}

// Opens as the open functions do: a truncation at opening becomes one the
// power cut records, a new entry is recorded once made.
template <typename Open>
int opening(Open open, int folder, const char* path, int flags, mode_t mode)
{
    Serial serial;
    if (creates(flags) && changes(false, !inFailingArea(folder, path)))
        return -1;
    if (!cut::enabled())
        return open(path, flags, mode);
    const bool existed = cut::exists(folder, path);
    const bool truncates = existed && (flags & O_TRUNC);
    const int fd = open(path, truncates ? flags & ~O_TRUNC : flags, mode);
    if (fd >= 0 && truncates) {
        REAL(ftruncate);
        struct stat status {};
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            cut::beforeTruncate(fd, 0);
            real(fd, 0);
        }
    }
    if ((flags & O_CREAT) != 0)
        cut::afterOpen(folder, path, existed, fd);
    return fd;
}

ssize_t totalOf(const iovec* parts, int count)
{
    ssize_t total = 0;
    for (int part = 0; part < count; ++part)
        total += ssize_t(parts[part].iov_len);
    return total;
}

// A write of size bytes at at (< 0: the descriptor's position).
template <typename Call>
ssize_t writing(int fd, off_t at, size_t size, Call call)
{
    Serial serial;
    if (counted(fd) && changes(false, !inFailingArea(fd)))
        return -1;
    if (counted(fd) && cut::enabled())
        cut::beforeWrite(fd, at, size);
    return call();
}

// A flush to disk; synced tells the power cut what reached the disk.
template <typename Call>
int flushing(int fd, Call call, void (*synced)(int))
{
    Serial serial;
    if (changes(false, !inFailingArea(fd)))
        return -1;
    const int result = call();
    if (result == 0 && cut::enabled())
        synced(fd);
    return result;
}

template <typename Call>
int truncating(int fd, off_t length, Call call)
{
    Serial serial;
    if (changes(false, !inFailingArea(fd)))
        return -1;
    if (cut::enabled())
        cut::beforeTruncate(fd, length);
    return call();
}

// A new entry: a link or a folder.
template <typename Call>
int making(int folder, const char* path, Call call, void (*made)(int, const char*))
{
    Serial serial;
    if (changes(false, !inFailingArea(folder, path)))
        return -1;
    const int result = call();
    if (result == 0 && cut::enabled())
        made(folder, path);
    return result;
}

template <typename Call>
int renaming(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags, Call call)
{
    Serial serial;
    if (changes(false, !inFailingArea(fromFolder, from) && !inFailingArea(toFolder, to)))
        return -1;
    const long prepared = cut::enabled() ? cut::beforeRename(fromFolder, from, toFolder, to, flags) : 0;
    const int result = call();
    cut::afterRename(prepared, result == 0);
    return result;
}

template <typename Call>
int removing(int folder, const char* path, Call call)
{
    Serial serial;
    (void)changes(true);
    const long prepared = cut::enabled() ? cut::beforeRemove(folder, path) : 0;
    const int result = call();
    cut::afterRemove(prepared, result == 0);
    return result;
}

} // namespace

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

ssize_t write(int fd, const void* data, size_t size)
{
    REAL(write);
    return writing(fd, -1, size, [&] { return real(fd, data, size); });
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at)
{
    REAL(pwrite);
    return writing(fd, at, size, [&] { return real(fd, data, size, at); });
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at)
{
    REAL(pwrite64);
    return writing(fd, at, size, [&] { return real(fd, data, size, at); });
}

ssize_t writev(int fd, const iovec* parts, int count)
{
    REAL(writev);
    return writing(fd, -1, size_t(totalOf(parts, count)), [&] { return real(fd, parts, count); });
}

int fsync(int fd)
{
    REAL(fsync);
    return flushing(fd, [&] { return real(fd); }, &cut::afterSync);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    return flushing(fd, [&] { return real(fd); }, &cut::afterSync);
}

int syncfs(int fd)
{
    REAL(syncfs);
    return flushing(fd, [&] { return real(fd); }, [](int) { cut::afterSyncAll(); });
}

void sync()
{
    REAL(sync);
    Serial serial;
    (void)changes();
    real();
    if (cut::enabled())
        cut::afterSyncAll();
}

int ftruncate(int fd, off_t length)
{
    REAL(ftruncate);
    return truncating(fd, length, [&] { return real(fd, length); });
}

int ftruncate64(int fd, off64_t length)
{
    REAL(ftruncate64);
    return truncating(fd, length, [&] { return real(fd, length); });
}

int rename(const char* from, const char* to)
{
    REAL(rename);
    return renaming(AT_FDCWD, from, AT_FDCWD, to, 0, [&] { return real(from, to); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    REAL(renameat);
    return renaming(fromFolder, from, toFolder, to, 0, [&] { return real(fromFolder, from, toFolder, to); });
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    REAL(renameat2);
    return renaming(fromFolder, from, toFolder, to, flags,
                    [&] { return real(fromFolder, from, toFolder, to, flags); });
}

int link(const char* from, const char* to)
{
    REAL(link);
    return making(AT_FDCWD, to, [&] { return real(from, to); }, &cut::afterLink);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    REAL(linkat);
    return making(toFolder, to, [&] { return real(fromFolder, from, toFolder, to, flags); }, &cut::afterLink);
}

int mkdir(const char* path, mode_t mode)
{
    REAL(mkdir);
    return making(AT_FDCWD, path, [&] { return real(path, mode); }, &cut::afterMkdir);
}

int mkdirat(int folder, const char* path, mode_t mode)
{
    REAL(mkdirat);
    return making(folder, path, [&] { return real(folder, path, mode); }, &cut::afterMkdir);
}

// Removals free space: counted, never failed.
int unlink(const char* path)
{
    REAL(unlink);
    return removing(AT_FDCWD, path, [&] { return real(path); });
}

int unlinkat(int folder, const char* path, int flags)
{
    REAL(unlinkat);
    return removing(folder, path, [&] { return real(folder, path, flags); });
}

int rmdir(const char* path)
{
    REAL(rmdir);
    return removing(AT_FDCWD, path, [&] { return real(path); });
}

// The C library's remove calls its own unlink and rmdir, past the ones above.
int remove(const char* path)
{
    REAL(remove);
    return removing(AT_FDCWD, path, [&] { return real(path); });
}

int open(const char* path, int flags, ...)
{
    REAL(open);
    READ_MODE(flags, mode)
    return opening([](const char* name, int how, mode_t with) { return real(name, how, with); }, AT_FDCWD, path,
                   flags, mode);
}

int open64(const char* path, int flags, ...)
{
    REAL(open64);
    READ_MODE(flags, mode)
    return opening([](const char* name, int how, mode_t with) { return real(name, how, with); }, AT_FDCWD, path,
                   flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    REAL(openat);
    READ_MODE(flags, mode)
    return opening([folder](const char* name, int how, mode_t with) { return real(folder, name, how, with); },
                   folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    REAL(openat64);
    READ_MODE(flags, mode)
    return opening([folder](const char* name, int how, mode_t with) { return real(folder, name, how, with); },
                   folder, path, flags, mode);
}

} // extern "C"
