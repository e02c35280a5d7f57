/*
 * Tests for keys and secrets held in memory, the recovery code, and the key file that wraps one
 * data key for two openers, a typed secret and a recovery code. The key file tests share a fixture
 * with a random key, a code and a file made from both, and judge an unlocked key by comparing it
 * with the fixture's. A wrong secret gives an empty result, while a damaged or missing file and a
 * foreign key raise a StoreError whose exact message is compared.
 */
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/store/store_types.h"
#include "support/world.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>
#include <sodium.h>

namespace flirtdex::crypto {
namespace {

using namespace Qt::StringLiterals;

const QString pin = u"4711"_s;
const QString passphrase = u"Möwe über dem Deich"_s;

// Tests derive with the least cost: the format and the seals are the same.
KeyFile newFile(const SecretKey& key, const QString& secret, const QString& code)
{
    return KeyFile::create(key, secret, code, KdfCost::least());
}

QByteArray keyBytes(const SecretKey& key)
{
    return QByteArray(reinterpret_cast<const char*>(key.data()), qsizetype(SecretKey::size));
}

// Gives the message with which fromBytes rejects the bytes, or a null string when it accepts them.
// Another exception type is not caught and fails the calling test.
QString refusal(const QByteArray& bytes)
{
    try {
        (void)KeyFile::fromBytes(bytes);
    } catch (const StoreError& error) {
        return error.message();
    }
    return {};
}

TEST(SecretKeyTest, MovesWipesAndCompares)
{
    SecretKey a = SecretKey::random();
    ASSERT_FALSE(a.isEmpty());
    const SecretKey copy = SecretKey::fromBytes(a.data());
    EXPECT_TRUE(copy.sameAs(a));
    EXPECT_FALSE(SecretKey::random().sameAs(a));

    SecretKey b = std::move(a);
    EXPECT_TRUE(a.isEmpty());  // NOLINT(bugprone-use-after-move): moving empties on purpose
    EXPECT_TRUE(b.sameAs(copy));

    b.wipe();
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_FALSE(b.sameAs(copy));
    EXPECT_TRUE(b.sameAs(SecretKey()));
}

TEST(SecretKeyTest, RawKeyLiteralIsTheHexOfTheKey)
{
    // Only 4 of the 32 bytes are named; the language sets the others to zero. That gives 8 hex
    // digits and 28 * 2 = 56 zeros, so the literal has 2 + 64 + 1 = 67 characters.
    const unsigned char bytes[SecretKey::size] = {0x00, 0x01, 0xab, 0xff};
    const SecretKey key = SecretKey::fromBytes(bytes);
    QByteArray seen;
    key.withRawKeyLiteral([&](const char* text, int length) { seen = QByteArray(text, length); });
    EXPECT_EQ(seen, "x'0001abff" + QByteArray(56, '0') + "'");

    bool called = false;
    // An empty key has no literal: the callback is not run at all, rather than being given x''.
    SecretKey().withRawKeyLiteral([&](const char*, int) { called = true; });
    EXPECT_FALSE(called);
}

// A typed secret goes into locked memory as UTF-8; the string it came from
// is overwritten when it was the only holder, and only let go when shared.
TEST(SecretTextTest, TakesTheTextAndWipesASoleHolder)
{
    // fromUtf8 allocates a buffer that belongs to this string alone. A u""_s literal would point
    // at constant data of the program, which cannot be overwritten.
    QString typed = QString::fromUtf8("Möwe 4711");
    const QChar* characters = typed.constData();
    const qsizetype length = typed.size();
    SecretText secret = SecretText::take(typed);
    EXPECT_TRUE(typed.isEmpty());
    // Must stop the test on failure, because the next check reads through the old pointer and
    // needs that buffer to be still alive.
    ASSERT_EQ(typed.constData(), characters) << "the zeroed buffer stays with the string";
    EXPECT_TRUE(std::all_of(characters, characters + length, [](QChar c) { return c.isNull(); }));
    // 9 characters become 10 bytes, as ö takes two in UTF-8. The escape \xb6 ends before w, which
    // is no hex digit.
    EXPECT_EQ(QByteArray(secret.data(), qsizetype(secret.size())), QByteArray("M\xc3\xb6we 4711"));

    QString shared = QString::fromUtf8("geteilt");
    const QString other = shared;
    const SecretText copy = SecretText::take(shared);
    EXPECT_TRUE(shared.isEmpty());
    EXPECT_EQ(other, u"geteilt"_s) << "another holder's copy is not written through";
    EXPECT_EQ(copy.toString(), u"geteilt"_s);

    SecretText moved = std::move(secret);
    EXPECT_EQ(secret.data(), nullptr);
    EXPECT_EQ(secret.size(), 0U);
    EXPECT_EQ(moved.toString(), u"Möwe 4711"_s);
}

TEST(RecoveryCodeTest, GeneratesGroupsThatNormalizeBack)
{
    const QString code = recoverycode::generate();
    // The class holds 32 symbols, the digits and the letters without I, L, O and U. Six groups of
    // five are 30 symbols, 35 characters with the hyphens.
    EXPECT_TRUE(QRegularExpression(u"^([0-9A-HJKMNP-TV-Z]{5}-){5}[0-9A-HJKMNP-TV-Z]{5}$"_s).match(code).hasMatch())
        << code.toStdString();
    EXPECT_NE(recoverycode::generate(), code);
    EXPECT_EQ(recoverycode::normalize(code), QString(code).remove(u'-'));
}

TEST(RecoveryCodeTest, NormalizesWhatAReaderTypes)
{
    const QString normal = u"0123456789ABCDEFGHJKMNPQRSTVWX"_s;
    // The letter o is read as the digit 0, and lower case as upper case.
    EXPECT_EQ(recoverycode::normalize(u"o1234-56789-abcde-fghjk-mnpqr-stvwx"_s), normal);
    EXPECT_EQ(recoverycode::normalize(u" 01234 56789ABCDE FGHJK\tMNPQR-STVWX "_s), normal);
    EXPECT_EQ(recoverycode::normalize(u"0I234-56789-ABCDE-FGHJK-MNPQR-STVWX"_s),
              recoverycode::normalize(u"0L234-56789-ABCDE-FGHJK-MNPQR-STVWX"_s));
    EXPECT_FALSE(recoverycode::normalize(u"01234-56789-ABCDE-FGHJK-MNPQR-STVWU"_s));  // U is not a symbol
    EXPECT_FALSE(recoverycode::normalize(u"01234-56789-ABCDE-FGHJK-MNPQR-STVW"_s));   // one short
    EXPECT_FALSE(recoverycode::normalize(u""_s));
}

// Members are initialised in the order they are declared, so key and code must stand before file,
// which is built from both.
class KeyFileTest : public ::testing::Test {
protected:
    SecretKey key = SecretKey::random();
    QString code = recoverycode::generate();
    KeyFile file = newFile(key, pin, code);
};

TEST_F(KeyFileTest, TheSecretAndTheRecoveryCodeOpenItAWrongOneDoesNot)
{
    const auto bySecret = file.unlock(Slot::Secret, pin);
    ASSERT_TRUE(bySecret);
    EXPECT_TRUE(bySecret->sameAs(key));

    // The code as a reader types it: lower case, without the hyphens.
    const auto byCode = file.unlock(Slot::RecoveryCode, code.toLower().remove(u'-'));
    ASSERT_TRUE(byCode);
    EXPECT_TRUE(byCode->sameAs(key));

    EXPECT_FALSE(file.unlock(Slot::Secret, u"4712"_s));
    EXPECT_FALSE(file.unlock(Slot::Secret, u""_s));
    EXPECT_FALSE(file.unlock(Slot::Secret, code));           // the code opens only its own slot
    EXPECT_FALSE(file.unlock(Slot::RecoveryCode, pin));      // not a code at all
    EXPECT_FALSE(file.unlock(Slot::RecoveryCode, recoverycode::generate()));
}

TEST_F(KeyFileTest, SurvivesTheDiskAndIsMadeAndUnlockedOnAWorker)
{
    QTemporaryDir folder;
    const QString path = KeyFile::pathFor(folder.filePath(u"flirtdex.sqlite"_s));
    EXPECT_TRUE(path.endsWith(u"flirtdex.sqlite.keys"_s));
    auto made = KeyFile::createLater(key, pin, code, KdfCost::least());
    ASSERT_TRUE(test::waitFor(made));
    file = made.result();
    file.write(path);
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // The listing must show just the final name, so a temporary file left beside it under a
    // visible name would fail here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"flirtdex.sqlite.keys"_s});

    const KeyFile read = KeyFile::read(path);
    EXPECT_EQ(read.toBytes(), file.toBytes());
    auto future = read.unlockLater(Slot::Secret, pin);
    ASSERT_TRUE(test::waitFor(future));
    // unlockLater answers with a pointer, where unlock gives an optional: null stands for a secret
    // that does not fit. It is checked first because the next line dereferences it.
    ASSERT_NE(future.result(), nullptr);
    EXPECT_TRUE(future.result()->sameAs(key));
    auto wrong = read.unlockLater(Slot::Secret, u"0000"_s);
    ASSERT_TRUE(test::waitFor(wrong));
    EXPECT_EQ(wrong.result(), nullptr);
}

TEST_F(KeyFileTest, RewrapChangesTheSecretAndKeepsTheDataKey)
{
    const QByteArray before = file.toBytes();
    file.rewrap(Slot::Secret, key, passphrase, KdfCost::least());
    EXPECT_NE(file.toBytes(), before);
    // The passphrase is much longer than the four-digit pin, yet the file keeps its size, so the
    // length of the secret does not show in it.
    EXPECT_EQ(file.toBytes().size(), before.size());

    EXPECT_FALSE(file.unlock(Slot::Secret, pin));
    const auto opened = file.unlock(Slot::Secret, passphrase);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->sameAs(key));
    const auto byCode = file.unlock(Slot::RecoveryCode, code);
    ASSERT_TRUE(byCode);
    EXPECT_TRUE(byCode->sameAs(key));

    // A key that is not this file's is never wrapped beside it.
    const QByteArray rewrapped = file.toBytes();
    // Wrapping a foreign key would leave two slots that open to different keys. The refusal must
    // come before any change, which the comparison of the bytes afterwards proves.
    try {
        file.rewrap(Slot::Secret, SecretKey::random(), pin, KdfCost::least());
        ADD_FAILURE() << "a foreign key was wrapped";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), message::keyMismatch());
    }
    EXPECT_EQ(file.toBytes(), rewrapped);
    EXPECT_TRUE(file.fits(key));
    EXPECT_FALSE(file.fits(SecretKey::random()));
}

// Looks for the secret, the code with and without hyphens, and the key raw, as hex and as Base64.
// The last loop tries each run of 8 key bytes, starting at 0 up to 24, which is 25 pieces of a
// 32-byte key.
TEST_F(KeyFileTest, HoldsNoSecretAndNoKeyInTheClear)
{
    const QByteArray bytes = file.toBytes();
    const QByteArray raw = keyBytes(key);
    for (const QByteArray& needle :
         {pin.toUtf8(), code.toUtf8(), QString(code).remove(u'-').toUtf8(), raw, raw.toHex(), raw.toBase64()})
        EXPECT_FALSE(bytes.contains(needle)) << needle.toStdString();
    // Not even a quarter of the key lies in the file.
    for (qsizetype at = 0; at + 8 <= raw.size(); ++at)
        EXPECT_FALSE(bytes.contains(raw.mid(at, 8))) << at;
}

TEST_F(KeyFileTest, RefusesADamagedOrTruncatedFileWithASentence)
{
    const QByteArray good = file.toBytes();
    // The untouched file is accepted, so the refusals below come from the damage alone.
    EXPECT_EQ(refusal(good), QString());
    EXPECT_EQ(refusal({}), message::damaged());
    EXPECT_EQ(refusal(good.left(good.size() - 1)), message::damaged());
    EXPECT_EQ(refusal(good.left(40)), message::damaged());
    EXPECT_EQ(refusal(good + "x"), message::damaged());
    // One flipped bit anywhere: the magic, the count, the key id, a slot's
    // parameters, its seal, the closing hash.
    for (qsizetype at = 0; at < good.size(); ++at) {
        if (at == 8)
            continue;  // the version has its own sentence below
        QByteArray bad = good;
        // 0x10 flips a single bit, and each round starts again from the good bytes.
        bad[at] = char(bad[at] ^ 0x10);
        EXPECT_EQ(refusal(bad), message::damaged()) << "byte " << at;
    }
    QByteArray later = good;
    // The closing hash is not recomputed, so it no longer matches. That the answer is still the
    // version's sentence shows that the version is judged before the hash.
    later[8] = char(2);
    EXPECT_EQ(refusal(later), message::unsupportedVersion());
}

TEST_F(KeyFileTest, ASlotWhoseParametersWereChangedDoesNotOpen)
{
    // Someone who recomputes the closing hash after lowering the cost gets no
    // key: the parameters are part of what the seal protects.
    QByteArray bytes = file.toBytes();
    bytes[26 + 2] = char(bytes[26 + 2] + 1);  // the first slot's opsLimit
    // The last 32 bytes are the closing hash. It is cut off, recomputed over all that precedes it
    // and appended again, so fromBytes accepts the file and only unlocking can notice the change.
    bytes.chop(32);
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       std::size_t(bytes.size()), nullptr, 0);
    bytes.append(reinterpret_cast<const char*>(hash), 32);
    const KeyFile changed = KeyFile::fromBytes(bytes);
    EXPECT_FALSE(changed.unlock(Slot::Secret, pin));
    // The slots stand apart: a change to the first does not keep the second from opening.
    EXPECT_TRUE(changed.unlock(Slot::RecoveryCode, code));
}

TEST(KeyFileRead, NamesAMissingFile)
{
    QTemporaryDir folder;
    try {
        (void)KeyFile::read(folder.filePath(u"none.keys"_s));
        ADD_FAILURE() << "read a missing file";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), message::missing());
    }
}

// Opening from a secret in locked memory is the same as from the text.
TEST_F(KeyFileTest, ASecretInLockedMemoryOpensItAsTheTextDoes)
{
    // copyOf leaves its source as it is, unlike take, so the constant pin can be used.
    const std::optional<SecretKey> opened = file.unlock(Slot::Secret, SecretText::copyOf(pin));
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->sameAs(key));
    EXPECT_FALSE(file.unlock(Slot::Secret, SecretText::copyOf(passphrase)).has_value());
    const std::optional<SecretKey> byCode =
        file.unlock(Slot::RecoveryCode, SecretText::copyOf(*recoverycode::normalize(code)));
    ASSERT_TRUE(byCode.has_value());
    EXPECT_TRUE(byCode->sameAs(key));
}

} // namespace
} // namespace flirtdex::crypto
