#include "data/backup/media_swap.h"

#include "data/store/data_folder.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>

namespace flirtdex::backup {

using namespace Qt::StringLiterals;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const QString swapFailed = u"Die Daten wurden wiederhergestellt, aber der Medienordner konnte nicht ersetzt werden: "_s;

QString inData(const QString& dataFolder, QStringView name)
{
    return platform::joinPath(dataFolder, name.toString());
}

bool isPresent(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

QString toQString(const Json& value)
{
    const auto& text = value.get_ref<const std::string&>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Only names the program itself writes: a world's database file and folder
// names of its own pattern directly in the data folder.
bool isPlausible(const MediaSwap& swap)
{
    const auto plainName = [](const QString& name, QStringView prefix) {
        return name.startsWith(prefix) && name.size() > prefix.size() && !name.contains(u'/')
               && !name.contains(u'\\') && !name.contains(u".."_s);
    };
    return (swap.database == QStringView(datafolder::normalDatabase)
            || swap.database == QStringView(datafolder::demoDatabase))
           && !swap.token.isEmpty() && plainName(swap.prepared, preparedMediaPrefix)
           && plainName(swap.aside, oldMediaPrefix);
}

// The journal; nothing when there is none or it cannot be read.
std::optional<MediaSwap> readJournal(const QString& dataFolder)
{
    QFile file(inData(dataFolder, mediaSwapJournal));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(64 * 1024);
    const Json object = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    MediaSwap swap;
    for (const auto& [key, target] : {std::pair{"database", &swap.database}, std::pair{"token", &swap.token},
                                      std::pair{"prepared", &swap.prepared}, std::pair{"aside", &swap.aside}}) {
        const auto value = object.find(key);
        if (value == object.end() || !value->is_string())
            return std::nullopt;
        *target = toQString(*value);
    }
    if (!isPlausible(swap))
        return std::nullopt;
    return swap;
}

void removeJournal(const QString& dataFolder)
{
    QFile::remove(inData(dataFolder, mediaSwapJournal));
    (void)platform::syncFolder(dataFolder);
}

// Whether the restore's transaction was committed: its token is in the
// settings of the world it restored. Nothing when that cannot be told.
struct WorldFile {
    sqlite3* handle = nullptr;
    ~WorldFile() { sqlite3_close_v2(handle); }
};

std::optional<bool> tokenCommitted(WorldFile& world, const QString& dataFolder, const MediaSwap& swap)
{
    const QString path = inData(dataFolder, swap.database);
    if (!QFileInfo::exists(path))
        return false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &world.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_busy_timeout(world.handle, 5000);
    try {
        sql::Statement token(world.handle, "SELECT value FROM settings WHERE key=?");
        token.bind(1, keys::mediaSwapToken);
        return token.step() && token.text(0) == swap.token;
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

void removeLeftovers(const QString& dataFolder)
{
    const QStringList leftovers = QDir(dataFolder).entryList(
        {QString::fromUtf16(preparedMediaPrefix) + u'*', QString::fromUtf16(oldMediaPrefix) + u'*'},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : leftovers) {
        std::error_code error;
        fs::remove_all(platform::fsPath(inData(dataFolder, name)), error);
    }
    if (!leftovers.isEmpty())
        (void)platform::syncFolder(dataFolder);
}

// Whether the data folder holds what a restore's swap leaves while it runs
// or when it is cut short: the journal, the lock (a stale one is removed by
// taking it), or a prepared or old media folder.
// One plain listing, so that an opening with nothing to recover writes no
// lock file (created, synced and removed at every opening before). What
// another process's restore creates after the listing is its own to finish.
// A folder that cannot be listed counts as holding something: the careful
// way then decides.
bool swapLeftSomething(const QString& dataFolder)
{
    std::error_code error;
    fs::directory_iterator entry(platform::fsPath(dataFolder), error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        const std::u16string name = entry->path().filename().u16string();
        const QStringView view(name.data(), qsizetype(name.size()));
        if (view == QStringView(mediaSwapJournal) || view == QStringView(mediaSwapLock)
            || view.startsWith(QStringView(preparedMediaPrefix)) || view.startsWith(QStringView(oldMediaPrefix)))
            return true;
    }
    return bool(error);
}

// Takes the swap's lock if no live process holds it. A lock whose process
// has ended is stale; so is a lock file without its owner's details, which a
// process killed between creating the file and writing into it leaves
// behind: the lock would otherwise stay taken for ever, and no later restore
// or opening could finish an interrupted swap. (A process writes its details
// at once after creating the file, so only one starting in that same instant
// could be mistaken for dead.)
bool takeLock(QLockFile& lock)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock.getLockInfo(&pid, &host, &program))
        return false;  // held by a live process: a dead one's lock was stale already
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

} // namespace

std::unique_ptr<QLockFile> lockMediaSwap(const QString& dataFolder)
{
    auto lock = std::make_unique<QLockFile>(inData(dataFolder, mediaSwapLock));
    // Only a lock whose process has ended is stale, never one by its age: a
    // restore of many pictures may hold it for minutes.
    if (!takeLock(*lock)) {
        // Only a lock held by another process means another restore; a lock
        // file that cannot be written (a full disk) is a failure of its own.
        if (lock->error() == QLockFile::LockFailedError)
            throw StoreError(u"Gerade läuft schon eine Wiederherstellung in diesem Datenordner."_s);
        throw StoreError(u"Die Sperrdatei der Wiederherstellung konnte nicht angelegt werden."_s);
    }
    return lock;
}

void writeJournal(const QString& dataFolder, const MediaSwap& swap)
{
    Json object = Json::object();
    object["database"] = swap.database.toStdString();
    object["token"] = swap.token.toStdString();
    object["prepared"] = swap.prepared.toStdString();
    object["aside"] = swap.aside.toStdString();
    const std::string text = object.dump();
    // QSaveFile flushes the file to disk before it renames it into place.
    QSaveFile file(inData(dataFolder, mediaSwapJournal));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !file.commit() || !platform::syncFolder(dataFolder))
        throw StoreError(u"Das Protokoll der Wiederherstellung konnte nicht geschrieben werden: "_s
                         + file.errorString());
}

void finishSwap(const QString& dataFolder, const MediaSwap& swap, const std::function<void()>& deleteToken)
{
    const fs::path media = platform::fsPath(inData(dataFolder, datafolder::mediaFolder));
    const fs::path prepared = platform::fsPath(inData(dataFolder, swap.prepared));
    const fs::path aside = platform::fsPath(inData(dataFolder, swap.aside));
    std::error_code error;
    if (isPresent(prepared)) {
        // Not yet in place: move the old folder aside (unless an earlier
        // attempt did), then the new one in.
        const bool hadMedia = isPresent(media);
        if (hadMedia && isPresent(aside))
            throw StoreError(swapFailed + u"der alte Medienordner liegt schon beiseite."_s);
        if (hadMedia) {
            fs::rename(media, aside, error);
            if (error)
                throw StoreError(swapFailed + QString::fromLocal8Bit(error.message()));
            (void)platform::syncFolder(dataFolder);
        }
        fs::rename(prepared, media, error);
        if (error) {
            // The old pictures stay visible until the next opening finishes the swap.
            std::error_code ignored;
            if (hadMedia)
                fs::rename(aside, media, ignored);
            throw StoreError(swapFailed + QString::fromLocal8Bit(error.message()));
        }
        (void)platform::syncFolder(dataFolder);
    }
    // The token goes before the journal: a token without a journal would stay
    // in the settings for good.
    try {
        deleteToken();
    } catch (const StoreError&) {
        return;  // the journal stays; the next opening deletes the token
    }
    removeJournal(dataFolder);
    fs::remove_all(aside, error);  // a leftover is removed at the next opening
}

void abandonSwap(const QString& dataFolder)
{
    removeJournal(dataFolder);
}

void recoverMediaSwap(const QString& dataFolder)
{
    if (!QFileInfo(dataFolder).isDir() || !swapLeftSomething(dataFolder))
        return;
    QLockFile lock(inData(dataFolder, mediaSwapLock));
    if (!takeLock(lock))
        return;  // another process's restore is under way
    if (QFileInfo::exists(inData(dataFolder, mediaSwapJournal))) {
        const std::optional<MediaSwap> swap = readJournal(dataFolder);
        if (!swap)
            return;  // nothing that cannot be understood is removed
        WorldFile world;
        const std::optional<bool> committed = tokenCommitted(world, dataFolder, *swap);
        if (!committed)
            return;
        if (*committed) {
            try {
                finishSwap(dataFolder, *swap, [&] {
                    sql::Statement remove(world.handle, "DELETE FROM settings WHERE key=? AND value=?");
                    remove.bind(1, keys::mediaSwapToken).bind(2, swap->token).run();
                });
            } catch (const StoreError&) {
                return;
            }
        } else {
            // The tables were not replaced: the old media stay. The swap only
            // starts after the commit, so the media folder is in place.
            removeJournal(dataFolder);
        }
    }
    removeLeftovers(dataFolder);
}

} // namespace flirtdex::backup
