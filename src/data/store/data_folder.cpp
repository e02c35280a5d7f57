/*
 * Fills a data folder from the older folder beside the program, taking databases and whole
 * subfolders that the target lacks. The existence checks decide what is copied, and no marker
 * records a finished run, so a repeated call passes over what is already there. Small helpers wrap
 * the file system calls and turn the error codes they receive into FileSystemError, which ends the
 * run at that point and leaves earlier copies in place.
 */
#include "data/store/data_folder.h"

#include "data/store/store_types.h"
#include "platform/platform.h"

#include <filesystem>
#include <system_error>

namespace flirtdex::datafolder {

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void raiseFs(const QString& what, const QString& path, const std::error_code& error)
{
    throw FileSystemError(what + u": "_s + path + u" ("_s + QString::fromLocal8Bit(error.message()) + u')');
}

// Existence as the legacy copy sees it: a link counts as present, so nothing is
// ever written through one.
bool exists(const QString& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(platform::fsPath(path), error);
    // A missing path may also set the error code, but here it is a plain answer. Other errors,
    // such as denied access, must throw: reported as absent, they would lead the caller to start a
    // copy.
    if (error && error != std::errc::no_such_file_or_directory)
        throw FileSystemError(u"Exists failed: "_s + path);
    return fs::exists(status);
}

bool isDirectory(const QString& path)
{
    std::error_code error;
    // The status is that of the entry itself, so a link to a folder does not count as a folder,
    // and a legacy folder that is a link is not migrated.
    const bool result = fs::is_directory(fs::symlink_status(platform::fsPath(path), error));
    if (error && error != std::errc::no_such_file_or_directory)
        throw FileSystemError(u"Exists failed: "_s + path);
    return result;
}

bool isRegularFile(const QString& path)
{
    std::error_code error;
    const bool result = fs::is_regular_file(fs::symlink_status(platform::fsPath(path), error));
    if (error && error != std::errc::no_such_file_or_directory)
        throw FileSystemError(u"Exists failed: "_s + path);
    return result;
}

void createFolder(const QString& path)
{
    std::error_code error;
    // Creates missing parents too, and an existing folder is no error.
    fs::create_directories(platform::fsPath(path), error);
    if (error)
        raiseFs(u"Der Ordner konnte nicht angelegt werden"_s, path, error);
}

void copyFile(const QString& source, const QString& target, bool replace)
{
    std::error_code error;
    // Without replace, an existing target makes copy_file report an error, so a file that appears
    // after the caller's check raises instead of being overwritten.
    const auto options = replace ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    fs::copy_file(platform::fsPath(source), platform::fsPath(target), options, error);
    if (error)
        raiseFs(u"Die Datei konnte nicht kopiert werden"_s, source, error);
}

} // namespace

void copyDirectory(const QString& source, const QString& target)
{
    createFolder(target);
    std::error_code error;
    // The iterator owns the listing; it is closed on every way out of this scope,
    // also when a copy below throws.
    fs::directory_iterator entries(platform::fsPath(source), error);
    if (error)
        raiseFs(u"Der Ordner konnte nicht gelesen werden"_s, source, error);
    for (const fs::directory_entry& entry : entries) {
        const QString name = platform::fileName(platform::fromFsPath(entry.path()));
        // Reading the link's own status keeps the recursion inside the source tree; following
        // links could lead outside it or round in a circle.
        const fs::file_status status = entry.symlink_status(error);
        if (error)
            raiseFs(u"Der Ordner konnte nicht gelesen werden"_s, source, error);
        const QString from = platform::joinPath(source, name);
        const QString to = platform::joinPath(target, name);
        if (fs::is_regular_file(status))
            copyFile(from, to, true);
        else if (fs::is_directory(status))
            copyDirectory(from, to);
        // Links and special files are skipped.
    }
}

void migrateLegacyData(const QString& programFolder, const QString& dataFolder)
{
    const QString legacy = platform::joinPath(programFolder, QString::fromUtf16(legacyFolderName));
    if (!isDirectory(legacy))
        return;

    bool folderReady = false;
    // The folder is created just before the first copy, so a run that finds nothing to copy leaves
    // no empty data folder behind.
    const auto ensureDataFolder = [&] {
        if (!folderReady) {
            createFolder(dataFolder);
            folderReady = true;
        }
    };

    for (const char16_t* database : {normalDatabase, demoDatabase}) {
        const QString name = QString::fromUtf16(database);
        const QString source = platform::joinPath(legacy, name);
        const QString target = platform::joinPath(dataFolder, name);
        // Skipping the database skips its companions as well: when the target already has
        // flirtdex.sqlite, the legacy flirtdex.sqlite-wal is not even looked at.
        if (!isRegularFile(source) || exists(target))
            continue;
        ensureDataFolder();
        copyFile(source, target, false);
        // Companions belong to the database file they were written beside; they
        // are copied only together with it, never next to another file.
        for (const QString& suffix : {u"-wal"_s, u"-shm"_s}) {
            const QString companion = platform::joinPath(legacy, name + suffix);
            const QString companionTarget = platform::joinPath(dataFolder, name + suffix);
            if (isRegularFile(companion) && !exists(companionTarget))
                copyFile(companion, companionTarget, false);
        }
    }

    for (const char16_t* folder : {mediaFolder, backupsFolder}) {
        const QString name = QString::fromUtf16(folder);
        const QString source = platform::joinPath(legacy, name);
        const QString target = platform::joinPath(dataFolder, name);
        // An existing target folder is left alone as a whole, even when empty; its contents are
        // not merged with the legacy ones.
        if (isDirectory(source) && !exists(target)) {
            ensureDataFolder();
            copyDirectory(source, target);
        }
    }
}

} // namespace flirtdex::datafolder
