/*
 * Remembers, while a process runs, enough of the last flushed state of its files and folders to
 * return to it, then does so and kills the process. The before functions save what a call is about
 * to overwrite, cut off or unlink; the after functions record a change that went through or forget
 * what a flush has settled. The tables files, changes and prepared carry this state between calls,
 * without a lock of their own.
 */
#include "power_cut.h"

#include "real.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iohook::powercut {

namespace {

constexpr off_t sector = 512;

using Key = std::pair<dev_t, ino_t>;

// A file written since its last flush: its own descriptor (valid after
// renames and removals), its flushed size and its sectors as flushed.
struct File {
    int fd = -1;
    off_t flushedSize = 0;
    std::map<off_t, std::string> flushed;  // sector number → its bytes then (short at the end)
};

enum class Kind { Created, Folder, Renamed, Exchanged, Removed, RemovedFolder };

// A folder change since the folder's last flush.
struct Change {
    Kind kind;
    std::string path;    // the entry made, removed, or the rename's target
    std::string source;  // the rename's source
    std::string stash;   // the replaced or removed file, kept as a link
    mode_t mode = 0755;  // a removed folder's
    bool replacedFolder = false;
    Key inode{};         // the created entry's
    // The parents whose flush settles the change: one, or both the source's and the target's for a
    // rename.
    std::vector<Key> folders;
};

bool on = false;
bool tearing = false;
unsigned long long seed = 1;
std::string stashFolder;
long stashes = 0;
std::map<Key, File> files;
std::vector<Change> changes;
std::map<long, Change> prepared;
// Counted up before use, so the first number is 1 and 0 stays free to mean that nothing was
// prepared.
long preparedCount = 0;

// Xorshift: a state of zero would stay zero. Each call moves seed on, so a draw depends on how
// many came before.
unsigned long long random()
{
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
}

// Undo runs later, when the working folder may have changed or the descriptor may be closed, so
// the path is fixed now. With a descriptor open on /tmp/a, b/c becomes /tmp/a/b/c.
std::string absolute(int folder, const char* path)
{
    if (path[0] == '/')
        return path;
    char base[4096];
    if (folder == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return path;
    } else {
        const std::string link = "/proc/self/fd/" + std::to_string(folder);
        const ssize_t length = readlink(link.c_str(), base, sizeof base - 1);
        if (length < 0)
            return path;
        base[length] = '\0';
    }
    return std::string(base) + "/" + path;
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool inodeOf(const std::string& path, Key& key, mode_t* mode = nullptr)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return false;
    key = {status.st_dev, status.st_ino};
    if (mode)
        *mode = status.st_mode;
    return true;
}

Key folderOf(const std::string& path)
{
    Key key{};
    (void)inodeOf(parentOf(path), key);
    return key;
}

// A hard link of the file in the stash; empty when there is none to make.
std::string stashed(const std::string& path)
{
    if (stashFolder.empty())
        return {};
    REAL(link);
    const std::string stash = stashFolder + "/" + std::to_string(getpid()) + "-" + std::to_string(++stashes);
    return real(path.c_str(), stash.c_str()) == 0 ? stash : std::string();
}

void dropStash(const Change& change)
{
    REAL(unlink);
    if (!change.stash.empty())
        real(change.stash.c_str());
}

// Must run before the file is altered, as the size found at the first call counts as the flushed
// one. The pointer stays good while other files are added, since map nodes do not move. Null for
// pipes and other non-regular files.
File* tracked(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const Key key{status.st_dev, status.st_ino};
    const auto found = files.find(key);
    if (found != files.end())
        return &found->second;
    REAL(open);
    // Opening through /proc gives a separate descriptor even when the file has no name left, and
    // one that can read where the caller's may only write.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    File file;
    file.fd = real(self.c_str(), O_RDWR | O_CLOEXEC);
    if (file.fd < 0)
        return nullptr;
    file.flushedSize = status.st_size;
    return &files.emplace(key, std::move(file)).first->second;
}

// Keeps the flushed content of the sectors in [from, to) not kept yet.
void keepSectors(File& file, off_t from, off_t to)
{
    // A write of bytes 700 to 1500 touches sectors 1 and 2: 700 / 512 is 1, and sector 3 would
    // start at 1536.
    for (off_t number = from / sector; number * sector < to; ++number) {
        // The first copy after a flush stands until the next flush; a later one would hold
        // unflushed bytes.
        if (file.flushed.count(number))
            continue;
        char bytes[sector];
        const ssize_t length = pread(file.fd, bytes, sector, number * sector);
        file.flushed.emplace(number, std::string(bytes, size_t(length > 0 ? length : 0)));
    }
}

// Children go first because rmdir takes only empty folders. A link to a folder is unlinked, not
// entered.
void removeTree(const std::string& path)
{
    REAL_AS(realUnlink, unlink);
    REAL_AS(realRmdir, rmdir);
    if (DIR* folder = opendir(path.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "/" + name;
            struct stat status {};
            if (lstat(child.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                removeTree(child);
            else
                realUnlink(child.c_str());
        }
        closedir(folder);
    }
    realRmdir(path.c_str());
}

void restoreFile(File& file)
{
    REAL_AS(realPwrite, pwrite);
    REAL_AS(realTruncate, ftruncate);
    struct stat status {};
    if (fstat(file.fd, &status) != 0)
        return;
    const off_t size = tearing && random() % 2 ? status.st_size : file.flushedSize;
    for (const auto& [number, bytes] : file.flushed) {
        if (tearing && random() % 2)
            continue;  // this sector reached the disk
        std::string old = bytes;
        const off_t end = std::min(size, (number + 1) * sector);
        // Flushed at 700 bytes and grown to 1500, the file has 188 bytes kept for sector 1 and
        // none for sector 2. If size is 1500, they are padded with zeros to 512 and 476 bytes; if
        // size is 700, end is 700 for both and nothing is padded.
        if (off_t(number * sector + off_t(old.size())) < end)
            old.resize(size_t(end - number * sector), '\0');
        (void)!realPwrite(file.fd, old.data(), old.size(), number * sector);
    }
    // Comes last, since the loop may have written beyond size, as when a file cut from 2000 to 600
    // bytes keeps its new size.
    realTruncate(file.fd, size);
}

// Each case expects the names as they stood right after its change, which holds only when later
// changes have been undone already.
void undo(const Change& change)
{
    REAL_AS(realRename, rename);
    REAL_AS(realMkdir, mkdir);
    REAL_AS(realUnlink, unlink);
    switch (change.kind) {
    case Kind::Created: {
        Key now{};
        // The name may belong to another file by now, which must stay.
        if (inodeOf(change.path, now) && now == change.inode)
            realUnlink(change.path.c_str());
        break;
    }
    case Kind::Folder:
        // Without its entry nothing below the folder can be reached, so its content goes too, even
        // files that were flushed.
        removeTree(change.path);
        break;
    case Kind::Renamed:
        // Moving back first frees the target's name; the other way round the stashed file would be
        // overwritten or lost under the moved one.
        realRename(change.path.c_str(), change.source.c_str());
        if (!change.stash.empty())
            realRename(change.stash.c_str(), change.path.c_str());
        else if (change.replacedFolder)
            realMkdir(change.path.c_str(), 0755);
        break;
    case Kind::Exchanged:
        renameat2(AT_FDCWD, change.path.c_str(), AT_FDCWD, change.source.c_str(), RENAME_EXCHANGE);
        break;
    case Kind::Removed:
        realRename(change.stash.c_str(), change.path.c_str());
        break;
    case Kind::RemovedFolder:
        // Only an empty folder can be removed, so making it anew is enough; the mask takes off the
        // file type bits.
        realMkdir(change.path.c_str(), change.mode & 07777);
        break;
    }
}

} // namespace

bool start()
{
    const char* at = std::getenv("FLIRTDEX_IO_CUT_AT");
    on = (at && std::strtol(at, nullptr, 10) > 0) || std::getenv("FLIRTDEX_IO_CUT_AT_EXIT");
    const char* mode = std::getenv("FLIRTDEX_IO_CUT_MODE");
    tearing = mode && std::strcmp(mode, "tear") == 0;
    // A seed of 0 gives 1, and 1 gives 2654435762, so even 0 starts the generator away from zero.
    if (const char* text = std::getenv("FLIRTDEX_IO_CUT_SEED"))
        seed = std::strtoull(text, nullptr, 10) * 2654435761ULL + 1;
    if (const char* folder = std::getenv("FLIRTDEX_IO_CUT_STASH"))
        stashFolder = folder;
    return on;
}

bool enabled()
{
    return on;
}

void beforeWrite(int fd, off_t at, std::size_t size)
{
    File* file = tracked(fd);
    if (!file || size == 0)
        return;
    if (at < 0) {
        const int flags = fcntl(fd, F_GETFL);
        struct stat status {};
        at = (flags & O_APPEND) && fstat(fd, &status) == 0 ? status.st_size : lseek(fd, 0, SEEK_CUR);
    }
    if (at >= 0)
        keepSectors(*file, at, at + off_t(size));
}

void beforeTruncate(int fd, off_t length)
{
    File* file = tracked(fd);
    struct stat status {};
    // Growing loses no bytes, and tracked has already noted the flushed size. Cutting 2000 bytes
    // to 600 keeps sectors 1 to 3.
    if (file && fstat(fd, &status) == 0 && length < status.st_size)
        keepSectors(*file, length, status.st_size);
}

void afterSync(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return;
    const Key key{status.st_dev, status.st_ino};
    if (S_ISDIR(status.st_mode)) {
        std::vector<Change> open;
        for (Change& change : changes) {
            bool flushed = false;
            // A rename between two folders is settled by a flush of either.
            for (const Key& folder : change.folders)
                flushed = flushed || folder == key;
            if (flushed)
                dropStash(change);
            else
                open.push_back(std::move(change));
        }
        changes = std::move(open);
        return;
    }
    const auto found = files.find(key);
    if (found == files.end())
        return;
    found->second.flushed.clear();
    found->second.flushedSize = status.st_size;
}

void afterSyncAll()
{
    for (auto& [key, file] : files) {
        struct stat status {};
        file.flushed.clear();
        if (fstat(file.fd, &status) == 0)
            file.flushedSize = status.st_size;
    }
    for (const Change& change : changes)
        dropStash(change);
    changes.clear();
}

bool exists(int folder, const char* path)
{
    struct stat status {};
    return fstatat(folder, path, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

void afterOpen(int folder, const char* path, bool existed, int fd)
{
    if (existed || fd < 0)
        return;
    Change change{.kind = Kind::Created, .path = absolute(folder, path)};
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return;
    change.inode = {status.st_dev, status.st_ino};
    change.folders = {folderOf(change.path)};
    changes.push_back(std::move(change));
}

void afterMkdir(int folder, const char* path)
{
    Change change{.kind = Kind::Folder, .path = absolute(folder, path)};
    change.folders = {folderOf(change.path)};
    changes.push_back(std::move(change));
}

void afterLink(int toFolder, const char* to)
{
    Change change{.kind = Kind::Created, .path = absolute(toFolder, to)};
    if (!inodeOf(change.path, change.inode))
        return;
    change.folders = {folderOf(change.path)};
    changes.push_back(std::move(change));
}

long beforeRename(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    Change change{.kind = flags & RENAME_EXCHANGE ? Kind::Exchanged : Kind::Renamed,
                  .path = absolute(toFolder, to),
                  .source = absolute(fromFolder, from)};
    change.folders = {folderOf(change.source), folderOf(change.path)};
    Key replaced{};
    mode_t mode = 0;
    if (change.kind == Kind::Renamed && !(flags & RENAME_NOREPLACE) && inodeOf(change.path, replaced, &mode)) {
        Key moved{};
        if (inodeOf(change.source, moved) && moved == replaced)
            return 0;  // a rename onto itself changes nothing
        if (S_ISDIR(mode)) {
            change.replacedFolder = true;
        } else {
            change.stash = stashed(change.path);
            if (change.stash.empty())
                return 0;  // what it replaces cannot come back: taken as flushed
        }
    }
    prepared.emplace(++preparedCount, std::move(change));
    return preparedCount;
}

// Number 0 is in no table, so it is passed over. After a failed call the stash link is dropped, as
// the original name is still there.
void afterRename(long number, bool succeeded)
{
    const auto found = prepared.find(number);
    if (found == prepared.end())
        return;
    if (succeeded)
        changes.push_back(std::move(found->second));
    else
        dropStash(found->second);
    prepared.erase(found);
}

long beforeRemove(int folder, const char* path)
{
    Change change{.kind = Kind::Removed, .path = absolute(folder, path)};
    struct stat status {};
    if (lstat(change.path.c_str(), &status) != 0)
        return 0;
    change.folders = {folderOf(change.path)};
    if (S_ISDIR(status.st_mode)) {
        change.kind = Kind::RemovedFolder;
        change.mode = status.st_mode;
    } else {
        // The link has to be made now, while the path still names the file.
        change.stash = stashed(change.path);
        if (change.stash.empty())
            return 0;
    }
    prepared.emplace(++preparedCount, std::move(change));
    return preparedCount;
}

void afterRemove(long number, bool succeeded)
{
    afterRename(number, succeeded);
}

void cut()
{
    for (auto& [key, file] : files)
        restoreFile(file);
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        undo(*change);
    // SIGKILL runs no exit handlers and flushes no stdio buffers, which could write to the
    // restored files. abort stands behind it for the promise not to return.
    kill(getpid(), SIGKILL);
    std::abort();
}

} // namespace iohook::powercut
