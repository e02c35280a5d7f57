#include "platform/file_lock.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace flirtdex::platform {

// Linux: an open file description lock on the first byte (F_OFD_SETLK),
// held per opened file rather than per process, so two objects of one
// program exclude each other as two programs do; changing its kind is one
// step. Windows: byte 0 is the lock itself; byte 1 a gate that a change of
// kind holds while it lets go of byte 0 and takes it again, as Windows cannot
// change a lock's kind in place.

namespace {

#ifdef _WIN32
bool lockByte(HANDLE handle, DWORD offset, bool exclusive, bool wait)
{
    OVERLAPPED where{};
    where.Offset = offset;
    const DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(handle, flags, 0, 1, 0, &where) != 0;
}

void unlockByte(HANDLE handle, DWORD offset)
{
    OVERLAPPED where{};
    where.Offset = offset;
    (void)UnlockFileEx(handle, 0, 1, 0, &where);
}

constexpr DWORD lockOffset = 0;
constexpr DWORD gateOffset = 1;
#else
bool setLock(int descriptor, short kind)
{
#if defined(F_OFD_SETLK)
    struct flock lock{};
    lock.l_type = kind;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
#else
    const int operation = kind == F_WRLCK ? LOCK_EX : kind == F_RDLCK ? LOCK_SH : LOCK_UN;
    return ::flock(descriptor, operation | LOCK_NB) == 0;
#endif
}
#endif

} // namespace

SharedFileLock::SharedFileLock(QString path) : _path(std::move(path)) {}

SharedFileLock::~SharedFileLock()
{
    release();
}

void SharedFileLock::release()
{
    // Closing the file ends every lock taken through it.
#ifdef _WIN32
    if (_handle)
        CloseHandle(HANDLE(_handle));
    _handle = nullptr;
#else
    if (_descriptor >= 0)
        ::close(_descriptor);
    _descriptor = -1;
#endif
    _state = State::None;
}

bool SharedFileLock::ensureOpen()
{
#ifdef _WIN32
    if (_handle)
        return true;
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(_path.utf16()), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    _handle = handle;
    return true;
#else
    if (_descriptor >= 0)
        return true;
    _descriptor = ::open(QFile::encodeName(_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return _descriptor >= 0;
#endif
}

bool SharedFileLock::share()
{
    if (_state != State::None)
        return true;
    // A folder no program may write into: nobody can replace anything there.
    if (!ensureOpen())
        return true;
#ifdef _WIN32
    if (!lockByte(HANDLE(_handle), lockOffset, false, false))
        return false;
#else
    if (!setLock(_descriptor, F_RDLCK))
        return false;
#endif
    _state = State::Shared;
    return true;
}

bool SharedFileLock::takeAlone()
{
    if (_state == State::Alone)
        return true;
    if (!ensureOpen())
        return false;
#ifdef _WIN32
    const auto handle = HANDLE(_handle);
    // Another change of kind under way: someone else wants it too.
    if (!lockByte(handle, gateOffset, true, false))
        return false;
    if (_state == State::Shared)
        unlockByte(handle, lockOffset);
    const bool alone = lockByte(handle, lockOffset, true, false);
    // Nobody can hold byte 0 alone while this holds the gate, so the shared
    // lock always comes back.
    if (!alone && _state == State::Shared)
        (void)lockByte(handle, lockOffset, false, false);
    unlockByte(handle, gateOffset);
#else
    const bool alone = setLock(_descriptor, F_WRLCK);
#endif
    if (alone)
        _state = State::Alone;
    return alone;
}

void SharedFileLock::backToShared()
{
    if (_state != State::Alone)
        return;
#ifdef _WIN32
    const auto handle = HANDLE(_handle);
    // Waits only for another object's own change of kind, a moment.
    (void)lockByte(handle, gateOffset, true, true);
    unlockByte(handle, lockOffset);
    (void)lockByte(handle, lockOffset, false, false);
    unlockByte(handle, gateOffset);
#else
    (void)setLock(_descriptor, F_RDLCK);
#endif
    _state = State::Shared;
}

} // namespace flirtdex::platform
