// Opening the database file of the current world, and switching worlds.
#include "data/app_database.h"
#include "data/backup/media_swap.h"
#include "data/crypto/key_file.h"
#include "data/store/data_folder.h"
#include "data/store/schema_catalog.h"
#include "data/records/search_index.h"
#include "data/store/sqlite_wrap.h"
#include "platform/file_lock.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <functional>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {
AppDatabase* programInstance = nullptr;

// The background read running on this thread: its store and its connection.
thread_local const AppDatabase* readOwner = nullptr;
thread_local sqlite3* readConnection = nullptr;
} // namespace

AppDatabase::AppDatabase(QString programFolder, std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent)
    , _programFolder(std::move(programFolder))
    , _clock(std::move(clock))
{
}

AppDatabase::~AppDatabase()
{
    waitForBackgroundReads();
    // An opening still running on a worker must not outlive the object.
    waitForOpening();
    closeHandle();
    if (programInstance == this)
        programInstance = nullptr;
}

AppDatabase& AppDatabase::instance()
{
    Q_ASSERT(programInstance);
    return *programInstance;
}

void AppDatabase::setInstance(AppDatabase* database)
{
    programInstance = database;
}

QString AppDatabase::storageRoot() const
{
    const QString dataFolder = platform::joinPath(_programFolder, QString::fromUtf16(datafolder::folderName));
    datafolder::migrateLegacyData(_programFolder, dataFolder);
    return dataFolder;
}

QString AppDatabase::databasePath() const
{
    const QString dataFolder = platform::joinPath(_programFolder, QString::fromUtf16(datafolder::folderName));
    return platform::joinPath(dataFolder, QString::fromUtf16(_demoMode ? datafolder::demoDatabase
                                                                      : datafolder::normalDatabase));
}

namespace {

// What a new connection needs before its first statement: the key of an
// encrypted world (AppDatabase::keyConnection).
using Prepare = std::function<void(sqlite3*)>;

// A connection to the file with extended result codes. Another program
// holding the file briefly must not fail it at once.
sqlite3* openConnection(const QString& path, int flags, const Prepare& prepare)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw StoreError(u"Die Datenbank „"_s + path + u"“ konnte nicht geöffnet werden."_s, message);
    }
    try {
        prepare(handle);
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    sqlite3_extended_result_codes(handle, 1);
    // Another program holding the file briefly must not fail the opening at once.
    sqlite3_busy_timeout(handle, 5000);
    try {
        sql::addProgramFunctions(handle);
    } catch (const StoreError&) {
        sqlite3_close_v2(handle);
        throw;
    }
    return handle;
}

// A read-write connection to the file with the program's foreign-key rule on.
sqlite3* openWritable(const QString& path, const Prepare& prepare, int extraFlags = 0)
{
    sqlite3* handle = openConnection(path, SQLITE_OPEN_READWRITE | extraFlags, prepare);
    try {
        sql::exec(handle, "PRAGMA foreign_keys = ON");
        // A row that INSERT OR REPLACE replaces fires its deletion trigger, so
        // the search index drops its texts (the store has no other triggers).
        sql::exec(handle, "PRAGMA recursive_triggers = ON");
    } catch (const StoreError& error) {
        sqlite3_close_v2(handle);
        throw StoreError(u"Die Datenbank „"_s + path + u"“ konnte nicht geöffnet werden."_s,
                         error.detail().isEmpty() ? error.message() : error.detail());
    }
    return handle;
}

// A file that SQLite does not read as a database, or a damaged one.
bool isDamage(int code)
{
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Failures of writing that may leave reading possible: a full disk, a folder
// or file without write permission. SQLite reports a log or index it cannot
// create as an I/O error or as a file it cannot open.
bool isWriteFailure(int code)
{
    code &= 0xff;
    return code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_CANTOPEN;
}

// Runs prepare on a new connection; false when it fails.
bool prepares(sqlite3* handle, const Prepare& prepare)
{
    try {
        prepare(handle);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// A connection that only reads the file. It shares the write-ahead log when
// SQLite can (the log and its index exist or can be made); otherwise, when no
// log is left beside the file, the file alone holds every committed change
// and is read as unchanging, with nothing made beside it. Nothing when
// neither works.
sqlite3* openReadOnly(const QString& path, const Prepare& prepare)
{
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QStringList ways = {uri + u"?mode=ro"_s};
    if (!QFileInfo::exists(path + u"-wal"_s))
        ways.append(uri + u"?immutable=1"_s);
    for (const QString& way : std::as_const(ways)) {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(way.toUtf8().constData(), &handle,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr)
                == SQLITE_OK
            && prepares(handle, prepare)
            && sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(handle, 1);
            sqlite3_busy_timeout(handle, 5000);
            try {
                sql::addProgramFunctions(handle);
                return handle;
            } catch (const StoreError&) {
            }
        }
        sqlite3_close_v2(handle);
    }
    return nullptr;
}

// Ends a background read that was counted by beginBackgroundRead.
void endBackgroundRead(QMutex& readsLock, int& backgroundReads, QWaitCondition& readsDone)
{
    QMutexLocker lock(&readsLock);
    if (--backgroundReads == 0)
        readsDone.wakeAll();
}

} // namespace

AppDatabase::BackgroundRead::BackgroundRead(AppDatabase& database, Access access)
    : _database(database)
    , _access(access)
{
    _database._switchLock.lockForRead();
    try {
        if (access == Access::Read) {
            _epoch = _database._lockEpoch.load();
            _connection = _database.takeReadConnection();
        } else {
            (void)_database.db();  // the file exists, is current and in write-ahead-log mode
            _connection = openWritable(_database.databasePath(), [this](sqlite3* handle) { _database.keyConnection(handle); });
        }
    } catch (...) {
        _database._switchLock.unlock();
        endBackgroundRead(_database._readsLock, _database._backgroundReads, _database._readsDone);
        throw;
    }
    _outerOwner = readOwner;
    _outerConnection = readConnection;
    readOwner = &_database;
    readConnection = _connection;
}

AppDatabase::BackgroundRead::~BackgroundRead()
{
    readOwner = _outerOwner;
    readConnection = _outerConnection;
    if (_access == Access::Read)
        _database.returnReadConnection(_connection, _epoch);
    else
        sqlite3_close_v2(_connection);  // a transaction left open is rolled back
    _database._switchLock.unlock();
    endBackgroundRead(_database._readsLock, _database._backgroundReads, _database._readsDone);
}

sqlite3* AppDatabase::takeReadConnection()
{
    (void)db();  // the file exists, is current and in write-ahead-log mode
    {
        QMutexLocker lock(&_readConnectionsLock);
        if (!_idleReadConnections.isEmpty())
            return _idleReadConnections.takeLast();
    }
    sqlite3* handle = nullptr;
    const Prepare prepare = [this](sqlite3* connection) { keyConnection(connection); };
    if (_readOnly) {
        handle = openReadOnly(databasePath(), prepare);
        if (!handle)
            throw StoreError(u"Die Datenbank „"_s + databasePath() + u"“ konnte nicht geöffnet werden."_s);
    } else {
        handle = openConnection(databasePath(), SQLITE_OPEN_READONLY, prepare);
    }
    sqlite3_exec(handle, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    return handle;
}

void AppDatabase::returnReadConnection(sqlite3* connection, unsigned epoch)
{
    QMutexLocker lock(&_readConnectionsLock);
    // A connection of a world locked meanwhile holds its key and its cached
    // pages: it goes with the lock, whatever it read.
    if (epoch != _lockEpoch.load()) {
        lock.unlock();
        sqlite3_close_v2(connection);
        return;
    }
    // A read that failed inside its own transaction leaves it open.
    if (!sqlite3_get_autocommit(connection))
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    _idleReadConnections.append(connection);
}

void AppDatabase::beginBackgroundRead()
{
    QMutexLocker lock(&_readsLock);
    ++_backgroundReads;
}

void AppDatabase::waitForBackgroundReads()
{
    QMutexLocker lock(&_readsLock);
    while (_backgroundReads > 0)
        _readsDone.wait(&_readsLock);
}

bool AppDatabase::isOpen() const
{
    QMutexLocker lock(&_openLock);
    return _db != nullptr;
}

QFuture<void> AppDatabase::openAsync()
{
    QMutexLocker lock(&_openLock);
    if (_db)
        return QtFuture::makeReadyFuture();
    if (_opening.isValid() && !_opening.isFinished())
        return _opening;
    _opening = QtConcurrent::run([this] { openNow(); });
    return _opening;
}

sqlite3* AppDatabase::db()
{
    if (readOwner == this)
        return readConnection;
    QFuture<void> pending;
    {
        QMutexLocker lock(&_openLock);
        if (_db)
            return _db;
        pending = _opening;
    }
    if (pending.isValid() && !pending.isFinished()) {
        pending.waitForFinished();  // rethrows the opening's failure
        QMutexLocker lock(&_openLock);
        if (_db)
            return _db;
    }
    openNow();
    QMutexLocker lock(&_openLock);
    return _db;
}

namespace {

// Indexes that only speed up reading. They are created at every opening so that
// files from older versions get them too; they change no stored data, and
// older versions read such a file unchanged.
void createReadIndexes(sqlite3* handle)
{
    // The person list sums every person's ratings and counts its reached
    // goals. With the value and the status in the index, each person costs one
    // seek into a small index instead of one row read per rating and goal,
    // which made the list grow faster than the number of persons.
    sql::exec(handle, "CREATE INDEX IF NOT EXISTS ratings_person_value_idx ON ratings(person_id, category_id, value)");
    sql::exec(handle, "CREATE INDEX IF NOT EXISTS flirtdex_entries_person_status_idx "
                      "ON flirtdex_entries(person_id, status)");
    // The compatibility analysis tallies each person's timeline entries and
    // stars from this index alone, one person's timeline is found without
    // reading every entry, and the person list finds each person's last
    // contact, the newest entry, with one seek.
    sql::exec(handle, "CREATE INDEX IF NOT EXISTS events_person_time_idx ON events(person_id, happened_at, rating)");
    // Its predecessor without the time is covered by it.
    sql::exec(handle, "DROP INDEX IF EXISTS events_person_idx");
    // Likewise its interview tallies: answers and stars per person for the
    // active questions, without reading the answers' texts.
    sql::exec(handle, "CREATE INDEX IF NOT EXISTS interview_answers_person_rating_idx "
                      "ON interview_answers(person_id, question_id, rating)");
    // Its first column alone, which earlier versions created, is covered by
    // the index above.
    sql::exec(handle, "DROP INDEX IF EXISTS flirtdex_entries_person_idx");
    // The ranking history's primary key begins with the day, so a person's
    // rows (the place history, and the rows that go with a purged person)
    // have no index of their own. Once the planner's statistics say that each
    // day holds many rows, it finds them with one seek per day through the
    // primary key (a skip-scan) instead of reading the whole history: a purge
    // took 60 ms with a year of 2,000 persons' places, 5 ms with it. An index
    // on the person would cost the daily snapshot, whose rows would land on a
    // page of their own each. Sampled, the statistics take milliseconds.
    sql::exec(handle, "PRAGMA analysis_limit = 400");
    sql::exec(handle, "ANALYZE ranking_snapshots");
    // Its count of the rows reads every page of the history into the page
    // cache, which then holds 64 MiB of pages no page reads: they are given
    // back, and the pages the lists read fill the cache again.
    sqlite3_db_release_memory(handle);
}

} // namespace

sqlite3* AppDatabase::openFile(const QString& path)
{
    _readOnly = false;
    const Prepare prepare = [this](sqlite3* connection) { keyConnection(connection); };
    const QString failed = u"Die Datenbank „"_s + path + u"“ konnte nicht geöffnet werden."_s;
    // An existing file that cannot be written is still read: the user can
    // look at the journal and export it elsewhere.
    const auto readOnlyInstead = [&](int code) -> sqlite3* {
        const QFileInfo file(path);
        if (!isWriteFailure(code) || !file.isFile() || file.size() == 0)
            return nullptr;
        sqlite3* reading = openReadOnly(path, prepare);
        if (!reading)
            return nullptr;
        // Only a file this version can use as it is: an older one needs its
        // upgrade written first.
        try {
            if (sql::scalarInt(reading, "PRAGMA user_version") >= schema::currentVersion) {
                _readOnly = true;
                return reading;
            }
        } catch (const StoreError&) {
        }
        sqlite3_close_v2(reading);
        return nullptr;
    };

    sqlite3* handle = nullptr;
    try {
        handle = openWritable(path, prepare, SQLITE_OPEN_CREATE);
    } catch (const StoreError&) {
        if (sqlite3* reading = readOnlyInstead(SQLITE_CANTOPEN))
            return reading;
        throw;
    }

    try {
        // Lists read the whole journal; a page cache of 64 MiB keeps a large one
        // in memory instead of reading it from the file on every reload.
        sql::exec(handle, "PRAGMA cache_size = -65536");
        const int version = int(sql::scalarInt(handle, "PRAGMA user_version"));
        if (version < schema::currentVersion) {
            sql::Transaction transaction(handle, sql::Transaction::Kind::Exclusive);
            if (version == 0)
                createSchema(handle);
            else if (version < schema::currentVersion)
                upgradeSchema(handle, version);
            sql::exec(handle, "PRAGMA user_version = 13");
            transaction.commit();
        }
        // A newer program's file keeps its version (newerSchemaNotice): that
        // program must still find what only it knows.
        // Readers on connections of their own see committed states only and
        // never hold up a writer. The mode stays with the file (older versions
        // read it as before); where the file system cannot share the log's
        // index the old mode stays. Only a file that opened is switched, so a
        // failed upgrade leaves its file as it was.
        sqlite3_exec(handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    } catch (const StoreError& error) {
        const int code = sqlite3_extended_errcode(handle);
        sqlite3_close_v2(handle);
        // A failed statement's error is the library's own text: the detail.
        const QString detail = error.detail().isEmpty() ? error.message() : error.detail();
        if (isDamage(code))
            throw DamagedDatabaseError(failed, detail);
        if (sqlite3* reading = readOnlyInstead(code))
            return reading;
        throw StoreError(failed, detail);
    }
    return handle;
}

QString AppDatabase::newerSchemaNotice()
{
    if (databaseSchemaVersion() <= schema::currentVersion)
        return {};
    return u"Diese Datenbank stammt von einer neueren Version des Programms. Was nur die neuere Version kennt, bleibt in der Datei erhalten, fehlt aber in Backups dieser Version."_s;
}

QString AppDatabase::readOnlyNotice() const
{
    if (!_readOnly)
        return {};
    return u"Die Datenbank lässt sich nur lesen: Der Datenträger ist voll oder der Datenordner schreibgeschützt. Ansehen und Exportieren gehen, Änderungen werden nicht gespeichert."_s;
}

QString AppDatabase::setDamagedFileAside()
{
    Q_ASSERT(!isOpen());
    const QString path = databasePath();
    const QString base = path.chopped(QStringView(u".sqlite").size());
    const QString aside = base + u"_beschaedigt_"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) + u".sqlite"_s;
    // The companion files first: a log left beside a new file would be read
    // into it.
    // An encrypted file keeps its key file beside it: with the secret it
    // still opens where it lies.
    const QString keys = crypto::KeyFile::pathFor(path).mid(path.size());
    for (const QString& suffix : {u"-wal"_s, u"-shm"_s, keys, QString()}) {
        if (!QFileInfo::exists(path + suffix))
            continue;
        if (!QFile::rename(path + suffix, aside + suffix))
            throw FileSystemError(u"Die beschädigte Datenbank „"_s + path + u"“ konnte nicht beiseitegelegt werden."_s);
    }
    _damagedFileAside = aside;
    // What follows starts from a new, plain file.
    if (!_demoMode)
        _worldKey->clear();
    return aside;
}

QString AppDatabase::damagedFileNotice() const
{
    if (_damagedFileAside.isEmpty())
        return {};
    return u"Die beschädigte Datenbank liegt jetzt unter „"_s + _damagedFileAside + u"“."_s;
}

void AppDatabase::openNow()
{
    {
        QMutexLocker lock(&_openLock);
        if (_db)
            return;
    }
    sqlite3_initialize();
    const QString dataFolder = storageRoot();
    std::error_code error;
    std::filesystem::create_directories(platform::fsPath(dataFolder), error);
    if (error)
        throw FileSystemError(u"Der Datenordner „"_s + dataFolder + u"“ konnte nicht angelegt werden."_s);

    // A restore's media swap cut short by a crash is finished or undone
    // before either world reads a picture path.
    backup::recoverMediaSwap(dataFolder);
    const QString path = databasePath();
    if (!_demoMode) {
        // Without its key an encrypted file reads as no database at all: it
        // is locked, not damaged, and must never be set aside as damaged.
        // The pictures and the backups learn that it is encrypted; the
        // unlock and the conversions tell them the rest. A locked world
        // keeps no file of the journal open.
        if (isEncrypted() && !hasDataKey()) {
            _worldKey->setLocked(crypto::KeyFile::read(keyFilePath()));
            throw LockedWorldError(u"Diese Welt ist verschlüsselt und mit einer PIN gesperrt."_s);
        }
        // Before anything beside the file is touched: another program may be
        // replacing it right now.
        shareJournal();
        clearUnfinishedConversion();
    }
    sqlite3* handle = openFile(path);
    if (_readOnly) {
        // Nothing is written: the seeding steps found everything in place
        // when the file was last written.
        QMutexLocker lock(&_openLock);
        _db = handle;
        return;
    }
    try {
        seed(handle);
        seedInterviewQuestions(handle);
        if (_demoMode)
            seedDemo(handle);
        createReadIndexes(handle);
        search::createIndex(handle);
        // The start bonus raises no change counter: nobody observes a store that
        // is still opening, and a new journal starts at 0 changes.
        backfillRewardPoints(handle);
    } catch (const StoreError& failure) {
        // A failed seeding leaves the store closed; the next call tries again.
        const int code = sqlite3_extended_errcode(handle);
        sqlite3_close_v2(handle);
        if (isDamage(code))
            throw DamagedDatabaseError(u"Die Datenbank „"_s + path + u"“ konnte nicht geöffnet werden."_s,
                                       failure.detail().isEmpty() ? failure.message() : failure.detail());
        throw;
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    QMutexLocker lock(&_openLock);
    _db = handle;
}

void AppDatabase::closeIdleReadConnections()
{
    for (sqlite3* connection : std::as_const(_idleReadConnections))
        sqlite3_close_v2(connection);
    _idleReadConnections.clear();
}

void AppDatabase::closeHandle()
{
    {
        // Only the idle read connections are here: a read that runs holds
        // its own (the caller waited for them, or lockWorld closes them when
        // they come back).
        QMutexLocker lock(&_readConnectionsLock);
        closeIdleReadConnections();
    }
    QMutexLocker lock(&_openLock);
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

void AppDatabase::waitForOpening()
{
    QFuture<void> pending;
    {
        QMutexLocker lock(&_openLock);
        pending = _opening;
    }
    if (pending.isValid() && !pending.isFinished()) {
        try {
            pending.waitForFinished();
        } catch (...) {
            // Its failure belongs to whoever asked for it.
        }
    }
}

bool AppDatabase::worldLocked() const
{
    return !_demoMode && _worldKey->isEncrypted() && _worldKey->key() == nullptr;
}

void AppDatabase::lockWorld()
{
    if (_demoMode || !hasDataKey() || !isEncrypted())
        return;
    // An opening in progress would key a connection after the wipe.
    waitForOpening();
    // The key first: a connection opened from now on cannot read the file.
    _worldKey->lock();
    {
        // One step under the pool's lock: a read that took its connection
        // before it closes that connection when it returns, and a read that
        // comes later finds no connection that still holds the key.
        QMutexLocker lock(&_readConnectionsLock);
        ++_lockEpoch;
        closeIdleReadConnections();
    }
    closeHandle();
    // With no connection left, another program may replace the file; the
    // next opening shares the lock again. A read or write still running on
    // a worker keeps it, and so does a conversion.
    QMutexLocker reads(&_readsLock);
    if (_backgroundReads == 0 && _journalLock && !_journalLock->isAlone())
        _journalLock->release();
}

void AppDatabase::useDemoMode(bool enabled)
{
    if (enabled == _demoMode)
        return;
    // The old world's failed opening does not concern the new world.
    waitForOpening();
    {
        // No background read may use the old connection or open the new one.
        QWriteLocker switching(&_switchLock);
        closeHandle();
        _demoMode = enabled;
        (void)db();
    }
    // Outside the lock: a receiver may start a background read and wait for it.
    emit demoModeChanged();
    notifyChanged(allTopics);
}

void AppDatabase::notifyChanged(ChangeTopics topics)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, topics] { notifyChanged(topics); }, Qt::QueuedConnection);
        return;
    }
    if (worldLocked()) {
        // A worker finished while the window is locked: no page can read
        // now, so the pages hear of it after the unlock.
        _changesHeld = true;
        _heldTopics |= topics;
        return;
    }
    if (_rewarded.exchange(0) != 0)
        topics |= ChangeTopic::Rewards;
    ++_changes;
    emit changed(topics);
    emit changesChanged();
}

} // namespace flirtdex
