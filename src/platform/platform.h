#pragma once

// Everything that differs between Windows and other systems lives here.

#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace flirtdex::platform {

// The separator the program joins its own paths with: a backslash on Windows,
// a slash elsewhere.
[[nodiscard]] QChar pathSeparator();

// a + separator + b.
[[nodiscard]] QString joinPath(const QString& a, const QString& b);

// The last part of a path, split at either separator.
[[nodiscard]] QString fileName(const QString& path);

// The folder of the running program: the parent of its resolved executable path.
[[nodiscard]] QString programFolder();

// The resolved path of the running executable.
[[nodiscard]] QString executablePath();

// Conversions between the program's path texts and the file system's paths.
[[nodiscard]] std::filesystem::path fsPath(const QString& path);
[[nodiscard]] QString fromFsPath(const std::filesystem::path& path);

// The user's desktop folder: "USERPROFILE" + "Desktop" on Windows, the desktop
// folder of the session elsewhere; an empty text when there is none.
[[nodiscard]] QString desktopFolder();

// File name of the separate updater program in the program folder.
[[nodiscard]] QString updaterFileName();

// File name of an executable with the given base name.
[[nodiscard]] QString executableFileName(const QString& baseName);

// Starts a program as an independent process; returns false when it could not
// be started.
[[nodiscard]] bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

// Ends this process at once with the given exit code.
[[noreturn]] void exitProcess(int code);

// Flushes every file and folder below the folder, and the folder itself, to
// the disk. Linux flushes the folder's whole file system in one call, however
// many files there are; elsewhere each file and folder is flushed on its own.
// False when that failed.
[[nodiscard]] bool syncTree(const QString& folder);

// Flushes a folder's entries (files created, renamed or removed in it) to the
// disk, so a rename survives a power loss. Windows has no such call and needs
// none: there a rename's entry is written with the rename. False when that failed.
[[nodiscard]] bool syncFolder(const QString& folder);

// Flushes an open file's content to the disk. False when that failed.
[[nodiscard]] bool syncFile(QFile& file);

// True when osError, the errno of a failed write, says the disk is full or
// the user's quota is used up (Windows knows no quotas of that kind).
[[nodiscard]] bool diskFullError(int osError);

// This process's id.
[[nodiscard]] qint64 processId();

// Tunes the C library's heap for the program's pattern: lists of many small
// values kept until the next reload frees them together. Called first thing in
// main(); does nothing where there is nothing to tune.
void tuneAllocator();

// Keeps this process's memory (an unlocked PIN, the journal) out of core
// dumps and crash reports: no core file, and on Linux not dumpable at all.
// Called first thing in main() of the program and the command-line program.
void disableCoreDumps();

} // namespace flirtdex::platform
