/*
 * Checks that pictures load through their image address, whether stored plain or encrypted. The
 * fixture writes one red picture in both forms and unlocks a world with the matching key; the
 * tests then read both files with the key, after locking, and with no world at all.
 */
#include "controls/picture_images.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class PictureImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        // PNG is lossless, so a test can later compare a pixel with exact red.
        ASSERT_TRUE(image.save(plain, "PNG"));
        crypto::filecipher::encryptFile(key, plain, sealed);
        const crypto::KeyFile file =
            crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
        // This key is built from the same bytes as the one that sealed the file, so the unlocked
        // world can open it.
        world->unlock(file, crypto::SecretKey::fromBytes(key.data()));
    }

    QTemporaryDir folder;
    // A name a URL must escape: spaces, "#" and "%".
    QString plain = folder.filePath(u"a #1 50%.png"_s);
    // Both paths are built from folder, which must therefore stay declared above them.
    QString sealed = folder.filePath(u"b #2 50%.png"_s);
    crypto::SecretKey key = crypto::SecretKey::random();
    std::shared_ptr<crypto::WorldKey> world = std::make_shared<crypto::WorldKey>();
};

TEST_F(PictureImagesTest, DecryptsAnEncryptedPictureInMemoryFromItsAddress)
{
    PictureImages provider(world);
    const QString prefix = u"image://picture/"_s;
    const QString url = PictureImages::urlOf(sealed, 3);
    ASSERT_TRUE(url.startsWith(prefix));
    EXPECT_TRUE(url.endsWith(u"#3"_s));

    QSize size;
    // Qt hands a provider only the part after the prefix, so the test cuts it off as well.
    const QImage image = provider.requestImage(url.mid(prefix.size()), &size, QSize());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(size, QSize(40, 20));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    // Scaled to cover the requested size, keeping its shape.
    EXPECT_EQ(provider.requestImage(PictureImages::urlOf(plain).mid(prefix.size()), &size, QSize(10, 10)).size(),
              QSize(20, 10));
    // The two files are the plain and the sealed picture from SetUp; a third would be a decrypted
    // copy.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);  // nothing decrypted on the disk
}

// A locked world and a null one must both give a null image for the sealed file, while the plain
// one needs no world.
TEST_F(PictureImagesTest, ShowsNothingOfAnEncryptedPictureWithoutTheKey)
{
    world->lock();
    EXPECT_TRUE(PictureImages::read(sealed, world.get(), {}).isNull());
    EXPECT_TRUE(PictureImages::read(sealed, nullptr, {}).isNull());
    EXPECT_FALSE(PictureImages::read(plain, nullptr, {}).isNull());
}

} // namespace
} // namespace flirtdex
