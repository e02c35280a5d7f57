/*
 * Checks the encryption of single files in chunks, first directly and then through the code that
 * opens and stores pictures. The fixture keeps its work in a temporary folder under fixed names:
 * encrypted() leaves "plain" and "sealed" there, and refusal() writes "bad" and decrypts it to
 * "out". Later steps of a test read these files again or count them, so a new file in a helper
 * changes what those tests expect. The last part works on a whole world, whose key has to be
 * unlocked before a picture is stored.
 */
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/pictures.h"
#include "data/crypto/recovery_code.h"
#include "data/crypto/world_key.h"
#include "data/record_fixture.h"
#include "data/store/store_types.h"
#include "support/world.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace flirtdex::crypto {
namespace {

using namespace Qt::StringLiterals;
using filecipher::chunkSize;

class FileCipherTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    // Returns the encrypted bytes and also leaves both files in the folder; some tests call it
    // only for that. A second call overwrites them.
    QByteArray encrypted(const QByteArray& plain)
    {
        test::writeFile(path(u"plain"_s), plain);
        filecipher::encryptFile(key, path(u"plain"_s), path(u"sealed"_s));
        return test::readFile(path(u"sealed"_s));
    }
    // Returns the error's message, or an empty string if the bytes were decrypted. In that case
    // "out" holds the plain content.
    QString refusal(const QByteArray& sealed, const SecretKey& with)
    {
        test::writeFile(path(u"bad"_s), sealed);
        try {
            filecipher::decryptFile(with, path(u"bad"_s), path(u"out"_s));
        } catch (const StoreError& error) {
            return error.message();
        }
        return {};
    }

    QTemporaryDir folder;
    SecretKey key = SecretKey::random();
};

// Adds a size as parameter to the fixture, which the TEST_F tests go on using without one.
class FileCipherSizes : public FileCipherTest, public ::testing::WithParamInterface<qsizetype> {};

TEST_P(FileCipherSizes, RoundTripsToAFileAndIntoMemory)
{
    const QByteArray plain = test::incompressible(GetParam(), 7);
    const QByteArray sealed = encrypted(plain);
    EXPECT_EQ(sealed.size(), filecipher::encryptedSize(plain.size()));
    EXPECT_TRUE(filecipher::isEncryptedFile(path(u"sealed"_s)));
    // Shorter content proves nothing: an empty array is contained in every other, and a single
    // byte turns up by chance.
    if (plain.size() >= 16) {
        EXPECT_FALSE(sealed.contains(plain.first(16)));
    }

    filecipher::decryptFile(key, path(u"sealed"_s), path(u"opened"_s));
    EXPECT_EQ(test::readFile(path(u"opened"_s)), plain);
    // The limit equals the content's size, which must still be allowed, also for the empty file
    // with a limit of 0.
    EXPECT_EQ(filecipher::decryptToMemory(key, path(u"sealed"_s), plain.size()), plain);
}

// The sizes lie around the border of a chunk, where a last chunk is nearly full, exactly full or
// followed by one with a single byte. The largest one needs four chunks.
INSTANTIATE_TEST_SUITE_P(Chunks, FileCipherSizes,
                         ::testing::Values(0, 1, chunkSize - 1, chunkSize, chunkSize + 1, 3 * chunkSize + 5));

TEST_F(FileCipherTest, RefusesAWrongKeyAndEveryChangedOrCutFile)
{
    const QByteArray sealed = encrypted(test::incompressible(3 * chunkSize + 100, 3));
    // The distance between the starts of two chunks in the encrypted file, as each full one grows
    // by a fixed overhead.
    const qsizetype chunk = chunkSize + filecipher::chunkOverhead;
    const QString damaged = filecipher::damagedMessage();
    // The unchanged bytes must pass first, or the refusals below would say nothing about the
    // changes.
    EXPECT_EQ(refusal(sealed, key), QString());
    EXPECT_EQ(refusal(sealed, SecretKey::random()), damaged);

    QByteArray flipped = sealed;
    // Past the header and one whole chunk, so this hits the second chunk and leaves the first
    // intact.
    flipped[filecipher::headerSize + chunk + 10] = char(flipped[filecipher::headerSize + chunk + 10] ^ 1);
    // The cut at a chunk border is the subtle case: the two chunks left are complete and
    // unchanged, and only the missing end gives it away. All cases must give the same message as a
    // wrong key.
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", sealed.first(filecipher::headerSize)},
        {"cut at a chunk border", sealed.first(filecipher::headerSize + 2 * chunk)},
        {"cut inside the last chunk", sealed.first(sealed.size() - 1)},
        {"bytes after the end", sealed + "x"},
        {"a bit changed", flipped},
        {"not encrypted", QByteArray("plain picture bytes of some length")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.bytes, key), damaged) << c.label;
}

TEST_F(FileCipherTest, AFailedDecryptionLeavesTheTargetAsItWas)
{
    // Makes three chunks, the last with one byte of content. The cut damages only that one, so two
    // good chunks come before the failure, and output written straight to the target would already
    // have replaced "old".
    QByteArray sealed = encrypted(test::incompressible(2 * chunkSize + 1, 5));
    sealed.chop(1);
    test::writeFile(path(u"out"_s), "old");
    EXPECT_FALSE(refusal(sealed, key).isEmpty());
    EXPECT_EQ(test::readFile(path(u"out"_s)), QByteArray("old"));
    // A fifth file would be a partial output left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);  // plain, sealed, bad, out
}

TEST_F(FileCipherTest, DecryptsIntoMemoryOnlyUpToTheLimit)
{
    (void)encrypted(test::incompressible(chunkSize + 10, 9));
    // The content is 10 bytes over the limit here and exactly at the limit in the next call.
    EXPECT_THROW((void)filecipher::decryptToMemory(key, path(u"sealed"_s), chunkSize), StoreError);
    EXPECT_EQ(filecipher::decryptToMemory(key, path(u"sealed"_s), chunkSize + 10).size(), chunkSize + 10);
}

TEST_F(FileCipherTest, StreamsALargeFileInAFewChunksOfMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so the peak says nothing here";
#endif
    constexpr qint64 size = qint64(64) << 20;
    {
        QFile file(path(u"large"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray piece = test::incompressible(1 << 20, 11);
        for (qint64 written = 0; written < size; written += piece.size())
            ASSERT_EQ(file.write(piece), piece.size());
    }
    // Reset only after the large file is written, so that the peak covers nothing but encrypting
    // and decrypting.
    if (test::resetPeakMemory() < 0)
        GTEST_SKIP() << "the peak memory cannot be read here";
    const qint64 before = test::peakMemory();
    filecipher::encryptFile(key, path(u"large"_s), path(u"large.sealed"_s));
    filecipher::decryptFile(key, path(u"large.sealed"_s), path(u"large.opened"_s));
    // 16 MiB is a quarter of the file, so holding the whole content in memory at any point would
    // fail.
    EXPECT_LT(test::peakMemory() - before, qint64(16) << 20);
    EXPECT_EQ(QFileInfo(path(u"large.opened"_s)).size(), size);
}

TEST_F(FileCipherTest, PicturesOpenPlainFilesAndEncryptedOnesOnlyWithTheKey)
{
    const QByteArray plain = test::incompressible(1000, 1);
    (void)encrypted(plain);
    const KeyFile file = KeyFile::create(key, u"4711"_s, recoverycode::generate(),
                                         KdfCost::least());
    WorldKey world;
    world.unlock(file, SecretKey::fromBytes(key.data()));

    // The marker keeps a missing device apart from one that opens but has no content.
    const auto readAll = [](const std::unique_ptr<QIODevice>& device) {
        return device ? device->readAll() : QByteArray("(none)");
    };
    EXPECT_EQ(readAll(pictures::open(path(u"sealed"_s), &world)), plain);
    EXPECT_EQ(readAll(pictures::open(path(u"plain"_s), &world)), plain);
    EXPECT_EQ(readAll(pictures::open(path(u"plain"_s), nullptr)), plain);
    // An encrypted file without a key gives no device at all, not one that yields the encrypted
    // bytes.
    EXPECT_EQ(pictures::open(path(u"sealed"_s), nullptr), nullptr);
    EXPECT_EQ(pictures::open(path(u"missing"_s), &world), nullptr);
    world.lock();
    // Locking takes away the key, but the world still counts as encrypted.
    EXPECT_TRUE(world.isEncrypted());
    EXPECT_EQ(pictures::open(path(u"sealed"_s), &world), nullptr);
    // Reading wrote nothing beside the files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{u"plain"_s, u"sealed"_s}));
}

class EncryptedWorldPictures : public test::RecordTest {};

TEST_F(EncryptedWorldPictures, AStoredPictureIsEncryptedAndRefusedWhileLocked)
{
    const SecretKey key = SecretKey::random();
    db().worldKey()->unlock(KeyFile::create(key, u"4711"_s, recoverycode::generate(), KdfCost::least()),
                            SecretKey::fromBytes(key.data()));
    const QString id = addPerson(u"Anna"_s);
    const QByteArray picture = test::incompressible(5000, 2);
    test::writeFile(world.path(u"photo.jpg"_s), picture);

    const QString stored = db().copyAvatar(world.path(u"photo.jpg"_s), id);
    const QByteArray onDisk = test::readFile(stored);
    EXPECT_TRUE(filecipher::isEncrypted(onDisk));
    EXPECT_FALSE(onDisk.contains(picture.first(32)));
    EXPECT_EQ(filecipher::decryptToMemory(key, stored, picture.size()), picture);

    db().worldKey()->lock();
    const QString other = addPerson(u"Bea"_s);
    // A person can be added while locked, but a picture cannot: it is refused and not stored in
    // plain form. The folder's content below confirms that no file was left.
    EXPECT_THROW(db().copyAvatar(world.path(u"photo.jpg"_s), other), StoreError);
    EXPECT_EQ(QDir(world.dataFolder() + u"/media"_s).entryList(QDir::Files), QStringList{QFileInfo(stored).fileName()});
}

} // namespace
} // namespace flirtdex::crypto
