// Encryption at rest of the normal world: what lands on the disk, which
// secrets open it, and the conversions in both directions.
#include "core/app_security.h"
#include "data/backup/zip_archive.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/store/page_cipher.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "platform/file_lock.h"
#include "support/world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of an archive, unpacked and concatenated: what anyone who
// copies the file can read.
QByteArray unpackedEntries(const QString& path)
{
    zipfile::ZipReader reader(path);
    QByteArray all;
    for (const zipfile::EntryInfo& entry : reader.entries())
        all += reader.readAll(entry, 1 << 26, u"damaged"_s);
    return all;
}

// A second name of the same file, so its old bytes can still be read once
// the program has replaced it under its own name.
void hardLink(const QString& path, const QString& link)
{
    EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
}

qint64 personsNamed(AppDatabase& database, const QString& name)
{
    return sql::scalarInt(database.db(), "SELECT count(*) FROM persons WHERE name = ?", {name});
}

// The library the program links: the build with page encryption, full-text
// search and temporary data in memory, not the system's SQLite.
TEST(PageCipherEngine, IsTheEncryptingBuildWithItsOptions)
{
    EXPECT_NE(sqlite3mc_version(), nullptr);
    EXPECT_TRUE(sqlite3_compileoption_used("TEMP_STORE=3"));
    EXPECT_TRUE(sqlite3_compileoption_used("ENABLE_FTS5"));
    EXPECT_TRUE(sqlite3_compileoption_used("SECURE_DELETE"));
}

class Encryption : public ::testing::Test {
protected:
    static constexpr char16_t secret[] = u"Sommer am Meer";
    static constexpr char16_t firstName[] = u"Zebulonia Quaxtrel";
    static constexpr char16_t laterName[] = u"Walterinchen Prunk";
    const QByteArray picture = QByteArray("JFIF picture of Zebulonia Quaxtrel ").repeated(3000);

    QString databasePath() const { return world.path(u"portable_data/flirtdex.sqlite"_s); }

    QString picturePath() const { return world.path(u"portable_data/media/p1.jpg"_s); }

    // A journal with one person and a picture, then locked: the recovery
    // code it showed.
    QString lock()
    {
        world.db().savePerson({{u"name"_s, QString::fromUtf16(firstName)}});
        test::writeFile(picturePath(), picture);
        const QString code = AppSecurity::configurePinNow(world.db(), QString::fromUtf16(secret));
        EXPECT_FALSE(code.isEmpty());
        return code;
    }

    // Every file the store left in the data folder's top level, concatenated.
    QByteArray dataFolderBytes() const
    {
        QByteArray all;
        for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s, u".keys"_s})
            all += bytesOf(databasePath() + suffix);
        return all;
    }

    test::World world;
};

TEST_F(Encryption, NoNameReachesTheFileOrItsLog)
{
    lock();
    // Written after the lock, while the connection is open: it sits in the log.
    world.db().savePerson({{u"name"_s, QString::fromUtf16(laterName)}});
    ASSERT_GT(QFileInfo(databasePath() + u"-wal"_s).size(), 0);
    const QByteArray disk = dataFolderBytes();
    for (const char16_t* name : {firstName, laterName})
        EXPECT_FALSE(disk.contains(QString::fromUtf16(name).toUtf8())) << QString::fromUtf16(name).toStdString();
    EXPECT_FALSE(disk.contains("CREATE TABLE"));
    const QByteArray stored = bytesOf(picturePath());
    EXPECT_FALSE(stored.contains("Zebulonia"));
    EXPECT_EQ(crypto::filecipher::decryptToMemory(*world.db().worldKey()->key(), picturePath(), 1 << 20), picture);
    EXPECT_FALSE(bytesOf(databasePath()).startsWith("SQLite format 3"));
    EXPECT_TRUE(world.db().isEncrypted());
}

TEST_F(Encryption, OnlyTheSecretOrTheRecoveryCodeOpensIt)
{
    const QString code = lock();
    world.db().savePerson({{u"name"_s, QString::fromUtf16(laterName)}});

    world.reopen();
    // Locked, not damaged: nothing may offer to set the file aside.
    EXPECT_THROW((void)world.db().db(), LockedWorldError);
    EXPECT_TRUE(AppSecurity::isLockSet(world.db()));
    for (const QString& wrong : {u"Sommer am meer"_s, u"Sommer am Meer "_s, u"1234"_s, QString()})
        EXPECT_FALSE(AppSecurity::checkPinNow(world.db(), wrong)) << wrong.toStdString();
    EXPECT_FALSE(world.db().hasDataKey());
    EXPECT_FALSE(AppSecurity::unlockWithRecoveryCodeNow(world.db(), u"00000-00000-00000-00000-00000-00000"_s));
    // The secret is no recovery code, nor the code a secret.
    EXPECT_FALSE(AppSecurity::unlockWithRecoveryCodeNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_FALSE(AppSecurity::checkPinNow(world.db(), code));

    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(laterName)), 1);

    world.reopen();
    // As a person copies it: lower case, without the hyphens.
    ASSERT_TRUE(AppSecurity::unlockWithRecoveryCodeNow(world.db(), code.toLower().remove(u'-')));
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(laterName)), 1);
}

TEST_F(Encryption, ANewSecretRewrapsTheKeyAndLeavesTheFile)
{
    const QString code = lock();
    world.reopen();
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    (void)world.db().db();
    sql::exec(world.db().db(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray before = bytesOf(databasePath());

    EXPECT_TRUE(AppSecurity::configurePinNow(world.db(), u"neu und länger"_s).isEmpty());
    EXPECT_EQ(bytesOf(databasePath()), before);

    world.reopen();
    EXPECT_FALSE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_TRUE(AppSecurity::unlockWithRecoveryCodeNow(world.db(), code));
    world.reopen();
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), u"neu und länger"_s));
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
}

TEST_F(Encryption, ClearingTheLockDecryptsInPlace)
{
    lock();
    world.reopen();
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_FALSE(AppSecurity::disablePinNow(world.db(), u"falsch"_s));
    EXPECT_TRUE(world.db().isEncrypted());

    ASSERT_TRUE(AppSecurity::disablePinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_FALSE(world.db().isEncrypted());
    EXPECT_FALSE(world.db().worldKey()->isEncrypted());
    EXPECT_EQ(bytesOf(picturePath()), picture);
    EXPECT_FALSE(QFileInfo::exists(world.db().keyFilePath()));
    EXPECT_FALSE(AppSecurity::isLockSet(world.db()));
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
    world.reopen();
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
    EXPECT_TRUE(bytesOf(databasePath()).startsWith("SQLite format 3"));
}

// Each conversion leaves a verified backup first, and the encrypted file
// keeps the schema version and every table.
TEST_F(Encryption, ConversionWritesABackupAndKeepsTheSchema)
{
    const int backups = world.db().backupCount();
    const auto counts = (world.db().savePerson({{u"name"_s, u"Anna"_s}}), world.db().tableCounts());
    const int version = world.db().databaseSchemaVersion();
    (void)AppSecurity::configurePinNow(world.db(), QString::fromUtf16(secret));
    EXPECT_EQ(world.db().backupCount(), backups + 1);
    EXPECT_EQ(world.db().databaseSchemaVersion(), version);
    EXPECT_EQ(world.db().tableCounts(), counts);
}

// A world of an older version keeps its PIN as salt and hash in the clear:
// its first unlock turns that into the encryption and removes them.
TEST_F(Encryption, AnOlderLockIsMigratedOnItsFirstUnlock)
{
    world.db().savePerson({{u"name"_s, QString::fromUtf16(firstName)}});
    const QByteArray salt = AppSecurity::newSalt();
    world.db().setSettings({{keys::pinSalt, AppSecurity::encodeBase64Url(salt)},
                            {keys::pinHash, AppSecurity::deriveNow(u"4711"_s, salt)}});
    world.reopen();
    ASSERT_TRUE(AppSecurity::isLockSet(world.db()));
    EXPECT_FALSE(AppSecurity::isEncryptedLock(world.db()));
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), u"4711"_s));
    const QString code = AppSecurity::migrateLegacyLockNow(world.db(), u"4711"_s);
    EXPECT_FALSE(code.isEmpty());
    EXPECT_TRUE(world.db().isEncrypted());
    EXPECT_FALSE(world.db().setting(keys::pinHash).has_value());
    EXPECT_FALSE(world.db().setting(keys::pinSalt).has_value());
    // Nothing more to migrate once encrypted.
    EXPECT_TRUE(AppSecurity::migrateLegacyLockNow(world.db(), u"4711"_s).isEmpty());

    world.reopen();
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), u"4711"_s));
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
}

// What a conversion cut short leaves beside a plain file is cleared at the
// next opening: the copy, and a key file that no longer fits the file.
TEST_F(Encryption, TheOpeningClearsAnUnfinishedConversion)
{
    world.db().savePerson({{u"name"_s, QString::fromUtf16(firstName)}});
    const QString keys = world.db().keyFilePath();
    world.reopen();
    test::writeFile(databasePath() + u".converting"_s, QByteArray("half a copy"));
    test::writeFile(keys, QByteArray("stale"));
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
    EXPECT_FALSE(QFileInfo::exists(databasePath() + u".converting"_s));
    EXPECT_FALSE(QFileInfo::exists(keys));
    EXPECT_FALSE(AppSecurity::isLockSet(world.db()));
}

// A picture a kill left plain in an encrypted world is encrypted by the
// next unlock.
TEST_F(Encryption, TheUnlockFinishesThePictures)
{
    lock();
    world.reopen();
    test::writeFile(picturePath(), picture);
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_TRUE(crypto::filecipher::isEncryptedFile(picturePath()));
    EXPECT_EQ(crypto::filecipher::decryptToMemory(*world.db().worldKey()->key(), picturePath(), 1 << 20), picture);
}

// The backups written before the lock, the conversion's own safety backup
// among them, are encrypted with the new key: no name stays readable in the
// backups folder, the old bytes are overwritten, and each backup keeps its
// name and date and opens with the secret. A file that is no backup stays and
// is named.
TEST_F(Encryption, LockingEncryptsTheBackupsWrittenBefore)
{
    world.db().savePerson({{u"name"_s, QString::fromUtf16(firstName)}});
    test::writeFile(picturePath(), picture);
    const QString manual = world.db().exportBackup();
    const QString folder = QFileInfo(manual).absolutePath();
    const QString older = world.db().exportBackup({false, folder + u"/older.kfxbackup"_s});
    const QString junk = folder + u"/notes.kfxbackup"_s;
    test::writeFile(junk, QByteArray("Zebulonia Quaxtrel, not an archive"));
    const QDateTime manualDate = QFileInfo(manual).lastModified();
    // Outside the data folder, where the program does not look.
    const QString oldBytes = world.path(u"old-backup"_s);
    const QString oldPicture = world.path(u"old-picture"_s);
    hardLink(manual, oldBytes);
    hardLink(picturePath(), oldPicture);

    (void)AppSecurity::configurePinNow(world.db(), QString::fromUtf16(secret));

    const QStringList backups = QDir(folder).entryList({u"*.kfxbackup"_s}, QDir::Files);
    // The two, the conversion's safety backup and the junk.
    ASSERT_EQ(backups.size(), 4) << backups.join(u' ').toStdString();
    for (const QString& name : backups) {
        const QString path = folder + u'/' + name;
        if (path == junk)
            continue;
        EXPECT_TRUE(AppDatabase::isEncryptedBackup(path)) << name.toStdString();
        const QByteArray content = unpackedEntries(path);
        EXPECT_FALSE(content.contains(QString::fromUtf16(firstName).toUtf8())) << name.toStdString();
        EXPECT_FALSE(content.contains(picture.first(40))) << name.toStdString();
        const AppDatabase::BackupInfo info = world.db().inspectBackup(path);
        EXPECT_EQ(info.mediaCount, 1) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(older));
    EXPECT_EQ(QFileInfo(manual).lastModified(), manualDate);
    EXPECT_EQ(bytesOf(oldBytes), QByteArray(bytesOf(oldBytes).size(), '\0'));
    EXPECT_EQ(bytesOf(oldPicture), QByteArray(picture.size(), '\0'));
    EXPECT_EQ(bytesOf(junk), QByteArray("Zebulonia Quaxtrel, not an archive"));
    EXPECT_TRUE(world.db().plainBackupsNotice().contains(u"notes.kfxbackup"_s));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);

    // Another world opens them with the secret; the own world restores them.
    test::World elsewhere;
    EXPECT_EQ(elsewhere.db().inspectBackup(manual, AppDatabase::BackupSecret{crypto::Slot::Secret,
                                                                            QString::fromUtf16(secret)}).mediaCount, 1);
    world.db().savePerson({{u"name"_s, QString::fromUtf16(laterName)}});
    world.db().restoreBackup(manual);
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(laterName)), 0);
}

// The window's set-up: the file converted on the store's thread, then the
// pictures and the older backups on a worker; other programs stay out until
// the last of them is done.
TEST_F(Encryption, TheWindowsSetUpFinishesPicturesAndBackupsOnAWorker)
{
    world.db().savePerson({{u"name"_s, QString::fromUtf16(firstName)}});
    test::writeFile(picturePath(), picture);
    const QString older = world.db().exportBackup();
    QObject context;
    QFuture<QString> setUp = AppSecurity::configurePin(world.db(), QString::fromUtf16(secret), &context);
    ASSERT_TRUE(test::waitFor(setUp));
    EXPECT_FALSE(setUp.result().isEmpty());  // the recovery code
    EXPECT_TRUE(world.db().isEncrypted());
    EXPECT_TRUE(crypto::filecipher::isEncryptedFile(picturePath()));
    EXPECT_TRUE(AppDatabase::isEncryptedBackup(older));
    platform::SharedFileLock anotherProgram(world.path(u"portable_data/flirtdex.lock"_s));
    EXPECT_TRUE(anotherProgram.share());
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
}

// A kill while a backup or a picture is replaced by its encrypted form: the
// copy that was not read back yet goes, the one that was takes the place of
// the plain file at the next opening, wherever the kill left that file.
TEST_F(Encryption, TheOpeningFinishesAReplacementAKillCutShort)
{
    lock();
    const QString backup = world.db().exportBackup();
    const QByteArray sealedBackup = bytesOf(backup);
    const QByteArray sealedPicture = bytesOf(picturePath());
    // Killed before the copy was read back: the plain file is kept.
    test::writeFile(backup + u".part"_s, QByteArray("half an archive"));
    QDir().mkpath(backup + u".sealing"_s);
    // Killed after: the original half overwritten, or not touched yet.
    test::writeFile(backup + u".sealed"_s, sealedBackup);
    test::writeFile(backup, QByteArray(100, '\0'));
    test::writeFile(picturePath() + u".sealed"_s, sealedPicture);
    test::writeFile(picturePath(), picture);

    world.reopen();
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_EQ(bytesOf(backup), sealedBackup);
    EXPECT_EQ(bytesOf(picturePath()), sealedPicture);
    EXPECT_EQ(world.db().inspectBackup(backup).mediaCount, 1);
    for (const QString& leftover : QStringList{backup + u".part"_s, backup + u".sealing"_s, backup + u".sealed"_s,
                                    picturePath() + u".sealed"_s})
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
}

// The file is in the SQLCipher 4 scheme: that project's own shell opens it
// with the raw data key. Its version 3 (Debian 12 ships 3.4.1) cannot read
// version 4 files at all (other HMAC, other page size), so the test needs a
// shell of version 4 or later.
TEST_F(Encryption, ASqlcipherShellOpensTheFileWithTheRawKey)
{
    const QString shell = QStandardPaths::findExecutable(u"sqlcipher"_s);
    if (shell.isEmpty())
        GTEST_SKIP() << "no sqlcipher shell on this machine";
    QProcess version;
    version.start(shell, {u":memory:"_s, u"PRAGMA cipher_version;"_s});
    ASSERT_TRUE(version.waitForFinished(30000));
    const QString versionText = QString::fromUtf8(version.readAllStandardOutput()).trimmed();
    if (versionText.section(u'.', 0, 0).toInt() < 4)
        GTEST_SKIP() << "sqlcipher " << versionText.toStdString() << " reads only its version 3 scheme";

    world.db().savePerson({{u"name"_s, QString::fromUtf16(firstName)}});
    crypto::SecretKey key = crypto::SecretKey::random();
    QString literal;
    key.withRawKeyLiteral([&](const char* text, int length) { literal = QString::fromLatin1(text, length); });
    const crypto::KeyFile keyFile =
        crypto::KeyFile::create(key, QString::fromUtf16(secret), crypto::recoverycode::generate(), crypto::KdfCost::least());
    world.db().encryptWorld(std::move(key), keyFile);
    world.reopen();  // the file closed, its log checkpointed

    const auto query = [&](const QString& keyText) {
        QProcess run;
        run.start(shell, {databasePath()});
        run.write((u"PRAGMA key = \""_s + keyText + u"\";\nSELECT name FROM persons;\n"_s).toUtf8());
        run.closeWriteChannel();
        EXPECT_TRUE(run.waitForFinished(30000));
        return QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
    };
    EXPECT_TRUE(query(literal).contains(QString::fromUtf16(firstName))) << query(literal).toStdString();
    const QString wrong = u"x'"_s + QString(64, u'0') + u"'"_s;
    EXPECT_FALSE(query(wrong).contains(QString::fromUtf16(firstName)));
}

// The demo world stays plain: its lock is the settings check of its own.
TEST_F(Encryption, TheDemoWorldStaysPlain)
{
    lock();
    world.reopen();
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    world.db().useDemoMode(true);
    EXPECT_TRUE(AppSecurity::configurePinNow(world.db(), u"demo"_s).isEmpty());
    EXPECT_TRUE(bytesOf(world.db().databasePath()).startsWith("SQLite format 3"));
    EXPECT_TRUE(world.db().setting(keys::pinHash).has_value());
    world.db().useDemoMode(false);
    EXPECT_EQ(personsNamed(world.db(), QString::fromUtf16(firstName)), 1);
}

} // namespace
} // namespace flirtdex
