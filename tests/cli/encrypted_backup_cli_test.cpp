// flirtdex-cli backup inspect and restore of a backup of an encrypted world.
#include "data/app_database.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "support/cli_runner.h"
#include "support/world.h"

#include <gtest/gtest.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

class EncryptedBackupCli : public ::testing::Test {
protected:
    // The order matters: the key file is made from the key and both secrets, the world is unlocked
    // with it, and only then is the person saved and the backup exported. An export before
    // savePerson would lack the name that the restore test looks for.
    void SetUp() override
    {
        crypto::SecretKey key = crypto::SecretKey::random();
        const crypto::KeyFile file = crypto::KeyFile::create(key, u"4711"_s, code, crypto::KdfCost::least());
        // The key is moved away here, so create must have used it before.
        source.db().worldKey()->unlock(file, std::move(key));
        source.db().savePerson({{u"name"_s, u"Annegret"_s}});
        path = source.db().exportBackup({false, source.path(u"enc.kfxbackup"_s)});
    }

    World source;
    // Initialised before SetUp runs, and kept as a member because the restore test must enter the
    // same code that went into the key file.
    QString code = crypto::recoverycode::generate();
    QString path;
    PortableCopy portable;
};

TEST_F(EncryptedBackupCli, InspectAndRestoreAskForThePinOrTheRecoveryCode)
{
    const auto wrong = portable.cli({u"--pin-stdin"_s, u"backup"_s, u"inspect"_s, path}, "0000\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(wrong.err).trimmed(), u"PIN ist nicht korrekt."_s);

    const auto inspected = portable.cli({u"--pin-stdin"_s, u"backup"_s, u"inspect"_s, path}, "4711\n");
    EXPECT_EQ(inspected.exitCode, 0) << inspected.err.toStdString();
    EXPECT_TRUE(inspected.out.contains("\"recordCount\"")) << inspected.out.toStdString();

    // The recovery code takes the place of the PIN here. The option also stands after the command,
    // while --pin-stdin stands before it above.
    const auto restored =
        portable.cli({u"backup"_s, u"restore"_s, path, u"--recovery-stdin"_s}, code.toUtf8() + "\n");
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.startsWith("Backup wiederhergestellt: ")) << restored.out.toStdString();
    const auto persons = portable.cli({u"persons"_s}, QByteArray());
    EXPECT_TRUE(persons.out.contains("Annegret")) << persons.out.toStdString();
}

TEST_F(EncryptedBackupCli, WithoutATerminalOrPinItSaysHowToGiveOne)
{
    // No input is passed at all, unlike the empty QByteArray given to the persons call above.
    const auto run = portable.cli({u"backup"_s, u"inspect"_s, path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(u"--recovery-stdin"_s)) << run.err.toStdString();
}

} // namespace
} // namespace flirtdex::test
