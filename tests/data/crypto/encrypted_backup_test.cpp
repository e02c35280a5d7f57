/*
 * Checks backups of encrypted worlds from export through inspection to restore, on real files in
 * temporary worlds. Journal builds a world with one person and one picture, and unlocks the key
 * first so that both are stored under it. The tests export from one such world and open the file
 * in the same one, in another with its own key, or in a plain one. Some damage the file in between
 * or give a wrong secret, and then check both the message and that the target has not changed.
 */
#include "data/app_database.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/store/store_types.h"
#include "support/world.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace flirtdex::crypto {
namespace {

using namespace Qt::StringLiterals;
using Secret = AppDatabase::BackupSecret;

// Every encrypted Journal uses this PIN, but each has its own random key. Where two worlds meet,
// it is therefore the key that differs and not the PIN.
const QString pin = u"4711"_s;
const QString name = u"Annegret Quellwasser"_s;

// A world with one person and her picture, plain or encrypted with its own key.
struct Journal {
    // The members below have their initial values before this body runs, so key, code and picture
    // are ready for use here.
    explicit Journal(bool encrypted, const QString& person = name)
    {
        if (encrypted) {
            // Must come before the person and the picture are saved, or the picture would be
            // stored in plain form. The world gets a second SecretKey made from the same bytes, so
            // key stays with the Journal and tests can decrypt files with it. The least cost keeps
            // the key derivation short.
            db().worldKey()->unlock(KeyFile::create(key, pin, code, KdfCost::least()),
                                    SecretKey::fromBytes(key.data()));
        }
        db().savePerson({{u"name"_s, person}});
        const QString id = db().persons().first().value(u"id"_s).toString();
        // The original lies outside the data folder's media directory, so mediaFiles() finds only
        // the stored copy.
        test::writeFile(world.path(u"photo.jpg"_s), picture);
        (void)db().copyAvatar(world.path(u"photo.jpg"_s), id);
    }
    AppDatabase& db() { return world.db(); }
    // QDirIterator promises no order. The callers rely on there being a single file.
    [[nodiscard]] QStringList mediaFiles() const
    {
        QStringList files;
        QDirIterator it(world.dataFolder() + u"/media"_s, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }

    test::World world;
    SecretKey key = SecretKey::random();
    QString code = recoverycode::generate();
    QByteArray picture = test::incompressible(3000, 4);
};

// Returns the message of the StoreError that run throws, or an empty string if it returns
// normally. Other exceptions pass through and fail the test.
QString refusal(const std::function<void()>& run)
{
    try {
        run();
    } catch (const StoreError& error) {
        return error.message();
    }
    return {};
}

TEST(EncryptedBackup, HoldsNoPlainNameOrPictureAndNeedsTheSecret)
{
    Journal source(true);
    const QString path = source.db().exportBackup({false, source.world.path(u"out.kfxbackup"_s)});
    const QByteArray bytes = test::readFile(path);
    EXPECT_FALSE(bytes.isEmpty());
    // The archive is deflated: look into its entries, as anyone could.
    const QString unpacked = source.world.path(u"unpacked"_s);
    QDir().mkpath(unpacked);
    // Needs the unzip program; if it cannot be started, the result is not 0 and the test stops
    // here.
    ASSERT_EQ(QProcess::execute(u"unzip"_s, {u"-q"_s, path, u"-d"_s, unpacked}), 0);
    QDirIterator it(unpacked, QDir::Files, QDirIterator::Subdirectories);
    // Counted because the checks in the loop would all pass if nothing had been unpacked.
    int entries = 0;
    while (it.hasNext()) {
        const QByteArray entry = test::readFile(it.next());
        ++entries;
        EXPECT_FALSE(entry.contains(name.toUtf8())) << it.filePath().toStdString();
        // The first 32 bytes are enough to recognise the picture, even if only its beginning had
        // been left readable.
        EXPECT_FALSE(entry.contains(source.picture.first(32))) << it.filePath().toStdString();
        EXPECT_FALSE(entry.contains("pin_hash")) << it.filePath().toStdString();
    }
    EXPECT_EQ(entries, 4);  // keys, backup.json, the picture, manifest.json
    EXPECT_TRUE(AppDatabase::isEncryptedBackup(path));

    // Another world, which does not hold the key.
    test::World elsewhere;
    AppDatabase& other = elsewhere.db();
    // Four attempts in turn: no secret, a PIN with one wrong digit, the PIN, and the recovery
    // code. Each of the last two is enough by itself, and the count of one picture shows that the
    // content was really read.
    EXPECT_EQ(refusal([&] { (void)other.inspectBackup(path); }),
              u"Dieses Backup ist verschlüsselt und öffnet sich nur mit der PIN oder dem Wiederherstellungscode."_s);
    EXPECT_EQ(refusal([&] { (void)other.inspectBackup(path, Secret{Slot::Secret, u"4712"_s}); }),
              u"PIN ist nicht korrekt."_s);
    EXPECT_EQ(other.inspectBackup(path, Secret{Slot::Secret, pin}).mediaCount, 1);
    EXPECT_EQ(other.inspectBackup(path, Secret{Slot::RecoveryCode, source.code}).mediaCount, 1);
}

TEST(EncryptedBackup, AChangedEntryIsRefused)
{
    Journal source(true);
    const QString path = source.db().exportBackup({false, source.world.path(u"out.kfxbackup"_s)});
    QByteArray bytes = test::readFile(path);
    // Stored without compression would be easier to hit; flip a byte in the
    // middle of the file, where the encrypted entries lie.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    test::writeFile(path, bytes);
    // The PIN is right, so only the changed bit can cause a refusal. Which check notices it
    // depends on where the middle falls, hence no particular message is expected.
    EXPECT_FALSE(refusal([&] { (void)source.db().inspectBackup(path, Secret{Slot::Secret, pin}); }).isEmpty());
}

struct RestoreCase {
    const char* label;
    bool backupEncrypted;
    bool targetEncrypted;
};

class RestoreInto : public ::testing::TestWithParam<RestoreCase> {};

// The target starts with a person and a picture of its own, so finding exactly one of each
// afterwards proves that a restore replaces the content and does not merge it.
TEST_P(RestoreInto, GivesTheRecordsAndPicturesInTheTargetsForm)
{
    const RestoreCase& c = GetParam();
    Journal source(c.backupEncrypted);
    const QString path = source.db().exportBackup({false, source.world.path(u"out.kfxbackup"_s)});
    EXPECT_EQ(AppDatabase::isEncryptedBackup(path), c.backupEncrypted);

    Journal target(c.targetEncrypted, u"Bea"_s);
    // A plain backup is restored without a secret, even into an encrypted world.
    const std::optional<Secret> secret =
        c.backupEncrypted ? std::optional(Secret{Slot::Secret, pin}) : std::nullopt;
    target.db().restoreBackup(path, secret);

    const Rows persons = target.db().persons();
    ASSERT_EQ(persons.size(), 1);
    EXPECT_EQ(persons.first().value(u"name"_s).toString(), name);
    const QStringList media = target.mediaFiles();
    ASSERT_EQ(media.size(), 1);
    const QByteArray onDisk = test::readFile(media.first());
    if (c.targetEncrypted) {
        EXPECT_TRUE(filecipher::isEncrypted(onDisk));
        // Decrypting with the target's key and not the source's proves that the picture was
        // encrypted anew on its way in. The limit of 1 MiB is far above the picture's 3000 bytes.
        EXPECT_EQ(filecipher::decryptToMemory(target.key, media.first(), 1 << 20), source.picture);
    } else {
        EXPECT_EQ(onDisk, source.picture);
    }
    // The safety backup takes the target's form as well.
    const QStringList safety = QDir(target.world.dataFolder() + u"/backups"_s).entryList({u"kfx_*"_s});
    ASSERT_EQ(safety.size(), 1);
    // The safety backup holds the target's earlier content, so its form follows the target and not
    // the backup being restored.
    EXPECT_EQ(AppDatabase::isEncryptedBackup(target.world.dataFolder() + u"/backups/"_s + safety.first()),
              c.targetEncrypted);
}

// In the last case both sides are encrypted, each with its own random key. The labels become part
// of the test names, where GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backups, RestoreInto,
                         ::testing::Values(RestoreCase{"plain_into_plain", false, false},
                                           RestoreCase{"plain_into_encrypted", false, true},
                                           RestoreCase{"encrypted_into_plain", true, false},
                                           RestoreCase{"encrypted_into_other_key", true, true}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST(EncryptedBackup, ItsOwnUnlockedWorldOpensItWithoutTheSecret)
{
    Journal journal(true);
    const QString path = journal.db().exportBackup({false, journal.world.path(u"out.kfxbackup"_s)});
    // Added after the export, so going back from two persons to one shows that the restore took
    // place.
    journal.db().savePerson({{u"name"_s, u"Später"_s}});
    const QByteArray mediaBefore = test::readFile(journal.mediaFiles().first());

    // With no secret and with a default one, the file opens through the key this world already
    // holds.
    EXPECT_EQ(journal.db().inspectBackup(path).recordCount, journal.db().inspectBackup(path, Secret{}).recordCount);
    journal.db().restoreBackup(path);
    EXPECT_EQ(journal.db().persons().size(), 1);
    EXPECT_EQ(test::readFile(journal.mediaFiles().first()), mediaBefore);  // kept as stored, still encrypted
}

TEST(EncryptedBackup, AWrongSecretChangesNothingInAnotherWorld)
{
    Journal source(true);
    const QString path = source.db().exportBackup({false, source.world.path(u"out.kfxbackup"_s)});
    Journal target(true, u"Bea"_s);
    EXPECT_EQ(refusal([&] { target.db().restoreBackup(path, Secret{Slot::Secret, u"0000"_s}); }),
              u"PIN ist nicht korrekt."_s);
    // The target is unlocked, but its own key does not fit this backup, so the secret is asked for
    // all the same.
    EXPECT_EQ(refusal([&] { target.db().restoreBackup(path); }),
              u"Dieses Backup ist verschlüsselt und öffnet sich nur mit der PIN oder dem Wiederherstellungscode."_s);
    ASSERT_EQ(target.db().persons().size(), 1);
    EXPECT_EQ(target.db().persons().first().value(u"name"_s).toString(), u"Bea"_s);
    // Not even a safety backup was written: the secret is checked before the restore touches the
    // data folder.
    EXPECT_TRUE(QDir(target.world.dataFolder() + u"/backups"_s).entryList({u"kfx_*"_s}).isEmpty());
}

TEST(EncryptedBackup, AReplacedPictureOfTheSameKeyIsRefused)
{
    // Whoever holds two backups of one world could swap a picture and fix the
    // manifest's checksum in the clear; the seal still tells.
    Journal journal(true);
    const QString path = journal.db().exportBackup({false, journal.world.path(u"out.kfxbackup"_s)});
    const QString unpacked = journal.world.path(u"unpacked"_s);
    QDir().mkpath(unpacked);
    ASSERT_EQ(QProcess::execute(u"unzip"_s, {u"-q"_s, path, u"-d"_s, unpacked}), 0);
    const QString picture = journal.mediaFiles().first();
    const QString entry = u"media/"_s + QFileInfo(picture).fileName();
    // The entry is changed in its encrypted form, as it lies in the archive.
    QByteArray sealed = test::readFile(unpacked + u'/' + entry);
    sealed[sealed.size() - 5] = char(sealed[sealed.size() - 5] ^ 1);
    test::writeFile(unpacked + u'/' + entry, sealed);
    QByteArray manifest = test::readFile(unpacked + u"/manifest.json"_s);
    // The sum can be taken from the stored file because the export packs the picture just as it is
    // on disk. The assertion below confirms this, and without a match the replacement would do
    // nothing and the test would only exercise the checksum.
    const QByteArray oldSum = QCryptographicHash::hash(test::readFile(picture), QCryptographicHash::Sha256).toHex();
    ASSERT_TRUE(manifest.contains(oldSum));
    manifest.replace(oldSum, QCryptographicHash::hash(sealed, QCryptographicHash::Sha256).toHex());
    test::writeFile(unpacked + u"/manifest.json"_s, manifest);
    const QString changed = journal.world.path(u"changed.kfxbackup"_s);
    QProcess zip;
    // zip runs inside the folder so that the entries get the same relative names as in the
    // exported archive.
    zip.setWorkingDirectory(unpacked);
    zip.start(u"zip"_s, {u"-q"_s, changed, u"keys"_s, u"backup.json"_s, entry, u"manifest.json"_s});
    ASSERT_TRUE(zip.waitForFinished());
    ASSERT_EQ(zip.exitCode(), 0);

    EXPECT_EQ(refusal([&] { journal.db().restoreBackup(changed); }), u"Eine Mediendatei im Backup ist beschädigt."_s);
    // The world's own picture is still the only media file, under its old name.
    EXPECT_EQ(journal.mediaFiles(), QStringList{picture});
}

TEST(EncryptedBackup, ALockedWorldWritesNoBackup)
{
    Journal journal(true);
    // Locked only now, since the constructor needs the key to store the picture.
    journal.db().worldKey()->lock();
    EXPECT_EQ(refusal([&] { (void)journal.db().exportBackup({false, journal.world.path(u"out.kfxbackup"_s)}); }),
              u"Das Journal ist gesperrt."_s);
    // The refusal comes before anything appears at the target path.
    EXPECT_FALSE(QFile::exists(journal.world.path(u"out.kfxbackup"_s)));
}

} // namespace
} // namespace flirtdex::crypto
