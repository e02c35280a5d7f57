#include "platform/platform.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace flirtdex::platform {

using namespace Qt::StringLiterals;

QChar pathSeparator()
{
#ifdef _WIN32
    return u'\\';
#else
    return u'/';
#endif
}

QString joinPath(const QString& a, const QString& b)
{
    return a + pathSeparator() + b;
}

QString fileName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

std::filesystem::path fsPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(path.toStdString());
#endif
}

QString fromFsPath(const std::filesystem::path& path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QString::fromStdString(path.native());
#endif
}

QString executablePath()
{
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    buffer.resize(length);
    std::error_code error;
    const auto resolved = std::filesystem::canonical(std::filesystem::path(buffer), error);
    return fromFsPath(error ? std::filesystem::path(buffer) : resolved);
#else
    std::error_code error;
    const auto resolved = std::filesystem::canonical("/proc/self/exe", error);
    if (!error)
        return fromFsPath(resolved);
    return QCoreApplication::applicationFilePath();
#endif
}

QString programFolder()
{
    return fromFsPath(fsPath(executablePath()).parent_path());
}

QString desktopFolder()
{
#ifdef _WIN32
    const QString profile = qEnvironmentVariable("USERPROFILE");
    return profile.isEmpty() ? QString() : joinPath(profile, u"Desktop"_s);
#else
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
#endif
}

QString executableFileName(const QString& baseName)
{
#ifdef _WIN32
    return baseName + u".exe"_s;
#else
    return baseName;
#endif
}

QString updaterFileName()
{
    return executableFileName(u"flirtdex_updater"_s);
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

void exitProcess(int code)
{
#ifdef _WIN32
    // At once: the C runtime's and the libraries' exit handlers would wait on
    // threads (the database's, the pool's) that ExitProcess has already ended.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    std::exit(code);
}

namespace {

#ifndef _WIN32
// Opens the path read-only (enough for fsync and syncfs on POSIX systems) and
// calls sync on the descriptor.
bool syncPath(const QString& path, int flags, int (*sync)(int))
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0)
        return false;
    // A file system that cannot flush a folder (some network and FUSE ones)
    // says EINVAL: there is nothing more to wait for.
    const bool synced = sync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(descriptor);
    return synced;
}
#endif

} // namespace

bool syncTree(const QString& folder)
{
#if defined(__linux__)
    return syncPath(folder, O_DIRECTORY, &::syncfs);
#else
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    bool synced = true;
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (entries.fileInfo().isDir()) {
            synced = syncFolder(path) && synced;
        } else {
#ifdef _WIN32
            QFile file(path);
            synced = file.open(QIODevice::ReadWrite)
                     && FlushFileBuffers(HANDLE(_get_osfhandle(file.handle()))) != 0 && synced;
#else
            synced = syncPath(path, 0, &::fsync) && synced;
#endif
        }
    }
    return syncFolder(folder) && synced;
#endif
}

bool syncFile(QFile& file)
{
    if (!file.isOpen() || !file.flush())
        return false;
#ifdef _WIN32
    return FlushFileBuffers(HANDLE(_get_osfhandle(file.handle()))) != 0;
#else
    return ::fsync(file.handle()) == 0 || errno == EINVAL || errno == ENOTSUP;
#endif
}

bool syncFolder(const QString& folder)
{
#ifdef _WIN32
    Q_UNUSED(folder);
    return true;
#else
    return syncPath(folder, O_DIRECTORY, &::fsync);
#endif
}

bool diskFullError(int osError)
{
#ifdef EDQUOT
    if (osError == EDQUOT)
        return true;
#endif
    return osError == ENOSPC;
}

qint64 processId()
{
    return QCoreApplication::applicationPid();
}

void tuneAllocator()
{
#if defined(__GLIBC__)
    // glibc keeps small freed blocks unmerged in "fast bins" and merges them
    // all in one go at the next large request. After a reload has freed the
    // previous list (a person list of 20,000 rows is some 200,000 blocks),
    // the next sorter or list growth of SQLite or Qt pays for that merge. With
    // fast bins off, the per-thread cache still serves the hot sizes and
    // blocks are merged as they are freed: the person list of 20,000 persons
    // takes about a quarter less processor time, smaller lists the same.
    mallopt(M_MXFAST, 0);
    // glibc gives the free memory at the top of the heap back to the system
    // as soon as more than a few times the largest freed mapped block lies
    // there, and maps blocks above that size afresh for every request. A reload
    // that builds and frees some megabytes of rows (the interview analysis of
    // 50,000 answers: about 3,300 pages) then has the kernel map and zero the
    // same pages again on each reload, which cost as much as a third of its
    // processor time. Mapping only blocks of 32 MB and more and keeping up to
    // 64 MB free in the heap (the most glibc's own adaptive thresholds reach)
    // lets every reload reuse the pages of the one before.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // Each thread that allocates first gets a heap ("arena") of its own, up
    // to eight per processor, and what one thread's list freed there serves
    // no other thread's next list, while each keeps its free memory. Lists
    // are built on one worker and freed on another, so the program held
    // several copies of its largest lists: two heaps, the main one and one
    // the workers share, took the peak after visiting every page with 2,000
    // persons from 555 to 475 MB, at the same processor times.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void disableCoreDumps()
{
#ifdef _WIN32
    // No error dialog and no report (with its memory dump) of a crash.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
#else
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#if defined(__linux__)
    // Also keeps other processes of the user from reading this one's memory.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
#endif
}

} // namespace flirtdex::platform
