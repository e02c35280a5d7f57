// The command-line program killed while it encrypts a world, decrypts it or
// wraps its key for a new PIN: after every kill the journal opens, plain as
// before or encrypted as after, with every row.
#include "crash_support.h"

#include "core/app_security.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/pictures.h"
#include "data/store/page_cipher.h"
#include "data/store/sqlite_wrap.h"
#include "support/world.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <gtest/gtest.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int persons = 300;

class EncryptionCrash : public ::testing::Test {
protected:
    EncryptionCrash()
    {
        QByteArray csv = "Name,Status,Ort\n";
        for (int row = 1; row <= persons; ++row)
            csv += "Geheimnis " + QByteArray::number(row) + ",Dating,Ort " + QByteArray::number(row % 13) + '\n';
        writeFile(world.path(u"people.csv"_s), csv);
        (void)world.run({u"import-csv"_s, world.path(u"people.csv"_s)});
        for (int i = 0; i < pictures; ++i)
            writeFile(picturePath(i), pictureOf(i));
        // A backup from before the lock, which the lock must not leave readable.
        (void)world.run({u"backup"_s, u"export"_s, earlierBackup()});
    }

    QString earlierBackup() const { return world.dataFolder() + u"/backups/earlier.kfxbackup"_s; }

    static constexpr int pictures = 4;
    QString picturePath(int i) const { return world.dataFolder() + u"/media/p"_s + QString::number(i) + u".jpg"_s; }
    static QByteArray pictureOf(int i) { return QByteArray("picture ").append(char('0' + i)).repeated(30000); }

    // The state a kill left: whether the world is encrypted, after checking
    // that it opens (with the secret when encrypted) and holds every person.
    bool openWithEveryRow(const QString& secret)
    {
        AppDatabase database(world.program().folder());
        const bool encrypted = AppSecurity::isEncryptedLock(database);
        EXPECT_EQ(encrypted, !pagecipher::isPlainFile(database.databasePath()));
        if (encrypted) {
            EXPECT_TRUE(AppSecurity::checkPinNow(database, secret)) << "the PIN does not open the encrypted journal";
        }
        if (::testing::Test::HasFailure())
            return encrypted;
        EXPECT_EQ(sql::scalarInt(database.db(), "SELECT count(*) FROM persons WHERE name LIKE 'Geheimnis %'"), persons);
        EXPECT_EQ(sql::scalarInt(database.db(), "SELECT count(DISTINCT location) FROM persons"), 13);
        // Every picture shows as it was: plain in a plain world, either form
        // in an encrypted one (the unlock encrypted what a kill left plain).
        for (int i = 0; i < pictures; ++i) {
            const std::unique_ptr<QIODevice> device = crypto::pictures::open(picturePath(i), database.worldKey().get());
            EXPECT_TRUE(device && device->readAll() == pictureOf(i)) << "picture " << i << " does not show as it was";
            EXPECT_EQ(crypto::filecipher::isEncryptedFile(picturePath(i)), encrypted) << "picture " << i;
        }
        // The opening cleared what a cut-short conversion left beside the file.
        EXPECT_EQ(QFileInfo::exists(database.keyFilePath()), encrypted);
        EXPECT_FALSE(QFileInfo::exists(database.databasePath() + u".converting"_s));
        // Every backup is whole; in an encrypted world none is readable
        // without the key, and nothing of their conversion is left.
        EXPECT_TRUE(QFileInfo::exists(earlierBackup()));
        const QDir backups(world.dataFolder() + u"/backups"_s);
        for (const QString& name : backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString path = backups.filePath(name);
            if (!name.endsWith(u".kfxbackup"_s)) {
                ADD_FAILURE() << "left in the backups folder: " << name.toStdString();
                continue;
            }
            if (encrypted) {
                EXPECT_TRUE(AppDatabase::isEncryptedBackup(path)) << name.toStdString() << " stayed plain";
            }
            try {
                EXPECT_EQ(database.inspectBackup(path, AppDatabase::BackupSecret{crypto::Slot::Secret, secret})
                              .mediaCount,
                          pictures)
                    << name.toStdString();
            } catch (const StoreError& error) {
                ADD_FAILURE() << name.toStdString() << ": " << error.message().toStdString();
            }
        }
        const QStringList media = QDir(world.dataFolder() + u"/media"_s).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(media.size(), pictures) << media.join(u' ').toStdString();
        return encrypted;
    }

    ProgramWorld world;
};

TEST_F(EncryptionCrash, PinSetLeavesThePlainOrTheWholeEncryptedJournal)
{
    world.save();
    world.setSecrets({u"Geheim-1"_s});
    bool encrypted = false;
    const auto figures = injectCrashes(
        world, {u"--pin-stdin"_s, u"pin"_s, u"set"_s},
        [&] { encrypted = openWithEveryRow(u"Geheim-1"_s); },
        [&](const QByteArray&) { EXPECT_TRUE(openWithEveryRow(u"Geheim-1"_s)); },
        [&](bool rerun) {
            QByteArray lines = "Geheim-1\nGeheim-1\n";
            if (rerun && encrypted)
                lines.prepend("Geheim-1\n");  // an encrypted world asks for its PIN first
            return lines;
        });
    std::cout << figures.text(u"pin set (encrypting)"_s).toStdString() << std::endl;
    EXPECT_GT(figures.killedByCount + figures.killedByTime, killsPerOperation() / 2);
}

TEST_F(EncryptionCrash, PinClearLeavesTheEncryptedOrTheWholePlainJournal)
{
    (void)world.program().cli({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, QByteArray("Geheim-1\nGeheim-1\n"));
    world.save();
    world.setSecrets({u"Geheim-1"_s});
    const auto figures = injectCrashes(
        world, {u"--pin-stdin"_s, u"pin"_s, u"clear"_s},
        [&] {
            if (openWithEveryRow(u"Geheim-1"_s))
                return;
            // Already plain: lock it again, so the next run has something to clear.
            const PortableCopy::Result locked =
                world.program().cli({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, QByteArray("Geheim-1\nGeheim-1\n"));
            EXPECT_EQ(locked.exitCode, 0) << locked.err.toStdString();
        },
        [&](const QByteArray&) { EXPECT_FALSE(openWithEveryRow(u"Geheim-1"_s)); },
        [](bool) { return QByteArray("Geheim-1\n"); });
    std::cout << figures.text(u"pin clear (decrypting)"_s).toStdString() << std::endl;
    EXPECT_GT(figures.killedByCount + figures.killedByTime, killsPerOperation() / 2);
}

} // namespace
} // namespace flirtdex::test
