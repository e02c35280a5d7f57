/*
 * Wraps the platform's SQLite file layer so that calls that change a file can be made to fail on
 * demand. install copies the system layer's structure and replaces its open, which puts a File in
 * front of the system's own file and hands SQLite the method table defined here. Writes,
 * truncations and syncs ask fault first and go on to the system only when it answers SQLITE_OK;
 * the other methods just forward. The counters belong to the whole process, so the number given to
 * arm runs across all files opened through this layer.
 */
#include "fault_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace flirtdex::test::faultvfs {

namespace {

// Atomic, as connections on several threads may count at once: each call still gets a number of
// its own.
std::atomic<int> counted{0};
std::atomic<int> failures{0};
std::atomic<int> failAt{0};
std::atomic<Failure> kind{Failure::IoError};

sqlite3_vfs* system = nullptr;
// SQLite keeps the pointer it gets at registration, so this structure has to live as long as the
// process.
sqlite3_vfs layer;

// The layer's file: its methods, then the system layer's own file.
struct File {
    // Has to stay the first member: SQLite holds a plain sqlite3_file pointer, and real casts it
    // back to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}

// Counts one call; the code to fail it with, or SQLITE_OK. grows: a write
// beyond the file's end.
int fault(int ioErrorCode, bool grows = false)
{
    // Counted even while nothing is armed, so a run without faults can be measured. After arm(3,
    // IoError) call 3 gets the I/O code and call 4 works; with DiskFull calls 3, 4 and later get
    // SQLITE_FULL.
    const int index = ++counted;
    const int at = failAt.load();
    if (at <= 0)
        return SQLITE_OK;
    const Failure failure = kind.load();
    if (failure == Failure::NoSpace) {
        if (index < at || !grows)
            return SQLITE_OK;
        ++failures;
        return SQLITE_FULL;
    }
    if (index == at || (failure == Failure::DiskFull && index > at)) {
        ++failures;
        return failure == Failure::DiskFull ? SQLITE_FULL : ioErrorCode;
    }
    return SQLITE_OK;
}

int fileClose(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xClose(inner);
}

int fileRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xRead(inner, data, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_file* inner = real(file);
    sqlite3_int64 size = 0;
    // Asked before the write, which would change the size. In a file of 4096 bytes, 4096 bytes at
    // offset 0 fit, while at offset 4096 they make it longer. An unknown size counts as growth.
    const bool grows = inner->pMethods->xFileSize(inner, &size) != SQLITE_OK || offset + amount > size;
    if (const int rc = fault(SQLITE_IOERR_WRITE, grows))
        return rc;
    return inner->pMethods->xWrite(inner, data, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    if (const int rc = fault(SQLITE_IOERR_TRUNCATE))
        return rc;
    sqlite3_file* inner = real(file);
    return inner->pMethods->xTruncate(inner, size);
}

int fileSync(sqlite3_file* file, int flags)
{
    if (const int rc = fault(SQLITE_IOERR_FSYNC))
        return rc;
    sqlite3_file* inner = real(file);
    return inner->pMethods->xSync(inner, flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xFileSize(inner, size);
}

int fileLock(sqlite3_file* file, int level)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xLock(inner, level);
}

int fileUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xUnlock(inner, level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xCheckReservedLock(inner, out);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xFileControl(inner, op, argument);
}

int fileSectorSize(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xSectorSize(inner);
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xDeviceCharacteristics(inner);
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xShmMap(inner, region, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xShmLock(inner, offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    inner->pMethods->xShmBarrier(inner);
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xShmUnmap(inner, deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xFetch(inner, offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    sqlite3_file* inner = real(file);
    return inner->pMethods->xUnfetch(inner, offset, pointer);
}

const sqlite3_io_methods methods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* self = reinterpret_cast<File*>(file);
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    // Cleared first, so that an xOpen that fails without setting it is not taken for an open file
    // below.
    self->real->pMethods = nullptr;
    const int rc = system->xOpen(system, name, self->real, flags, outFlags);
    // SQLite calls xClose exactly when pMethods is set, also after a failure.
    file->pMethods = self->real->pMethods ? &methods : nullptr;
    return rc;
}

} // namespace

void install()
{
    // A second pass would find this layer as the default, and open would then call itself without
    // end.
    if (system)
        return;
    system = sqlite3_vfs_find(nullptr);
    // Every other call goes to the system layer's own functions; they see this
    // layer's structure, whose application data and sizes are the system's.
    std::memcpy(&layer, system, sizeof layer);
    layer.zName = "flirtdex-faults";
    // SQLite allocates this many bytes per file: the wrapper and, right behind it, the system's
    // file, which open places at self + 1.
    layer.szOsFile = int(sizeof(File)) + system->szOsFile;
    layer.xOpen = open;
    layer.pNext = nullptr;
    sqlite3_vfs_register(&layer, 1);
}

void arm(int call, Failure failure)
{
    kind = failure;
    failAt = call;
    counted = 0;
    failures = 0;
}

void disarm()
{
    // failures keeps its value, so failed can still be read after disarming.
    failAt = 0;
    counted = 0;
}

int calls()
{
    return counted.load();
}

int failed()
{
    return failures.load();
}

} // namespace flirtdex::test::faultvfs
