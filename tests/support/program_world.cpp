/*
 * Runs the program in a portable copy, checks a database with SQLite and saves or puts back the
 * copy's folders. integrityOf stands alone: it opens the file, gives the connection its key if it
 * needs one, then collects what the check reports. save notes which folders it copied, and restore
 * works from that list, so it returns to the latest save.
 */
#include "support/program_world.h"

#include "data/app_database.h"
#include "data/crypto/key_file.h"
#include "data/store/data_folder.h"
#include "data/store/page_cipher.h"

#include <QDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

namespace {

// Gives the connection the data key of an encrypted file; false when no
// secret opens its key file.
bool keyFor(sqlite3* db, const QString& databaseFile, const QStringList& secrets)
{
    if (pagecipher::isPlainFile(databaseFile))
        return true;
    const crypto::KeyFile keys = crypto::KeyFile::read(crypto::KeyFile::pathFor(databaseFile));
    // Tried in order; the first that unlocks the key file ends the search.
    for (const QString& secret : secrets) {
        if (const std::optional<crypto::SecretKey> key = keys.unlock(crypto::Slot::Secret, secret)) {
            key->withRawKeyLiteral([&](const char* text, int length) { pagecipher::useKey(db, text, length); });
            return true;
        }
    }
    return false;
}

} // namespace

QString integrityOf(const QString& databaseFile, const QStringList& secrets)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error rather than a new, empty database that
    // would pass the check.
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open still leaves a handle to close, and the message is copied first because it
        // belongs to it.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return u"cannot open: "_s + message;
    }
    try {
        if (!keyFor(db, databaseFile, secrets)) {
            sqlite3_close(db);
            return u"no secret opens the key file"_s;
        }
    } catch (const StoreError& error) {
        sqlite3_close(db);
        return u"key file: "_s + error.message();
    }
    QStringList lines;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // A check broken off midway adds its error, so the rows before it cannot pass for a full
        // result.
        if (rc != SQLITE_DONE)
            lines << QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        lines << QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return lines.join(u'\n');
}

ProgramWorld::ProgramWorld()
{
    EXPECT_TRUE(_saved.isValid());
    (void)run({u"info"_s});
}

QString ProgramWorld::path(const QString& relative) const
{
    return _program.folder() + u'/' + relative;
}

QString ProgramWorld::databaseFile() const
{
    return AppDatabase(_program.folder()).databasePath();
}

QByteArray ProgramWorld::run(const QStringList& arguments) const
{
    const PortableCopy::Result result = _program.cli(arguments);
    // A failed expectation marks the test but does not stop it, so the output is returned either
    // way.
    EXPECT_EQ(result.exitCode, 0) << arguments.join(u' ').toStdString() << ": " << result.err.toStdString();
    return result.out;
}

void ProgramWorld::save(const QStringList& alsoFolders)
{
    _savedFolders = QStringList{QString::fromUtf16(datafolder::folderName)} + alsoFolders;
    QDir(_saved.path()).removeRecursively();
    for (const QString& folder : std::as_const(_savedFolders)) {
        QDir().mkpath(_saved.path() + u'/' + folder);
        datafolder::copyDirectory(path(folder), _saved.path() + u'/' + folder);
    }
}

void ProgramWorld::restore() const
{
    for (const QString& folder : _savedFolders) {
        // Copying alone would leave files made since the save in place.
        QDir(path(folder)).removeRecursively();
        QDir().mkpath(path(folder));
        datafolder::copyDirectory(_saved.path() + u'/' + folder, path(folder));
    }
}

} // namespace flirtdex::test
