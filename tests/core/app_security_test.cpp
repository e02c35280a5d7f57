/*
 * Tests how a PIN is turned into a key and how the lock built on it is set up, checked and
 * switched off. The first part compares the derivation, the Base64 decoding and the text
 * comparison with fixed values. The PinLock tests then run the lock against a store in demo mode,
 * where salt and hash are ordinary settings that can be read and spoiled directly. The lock's work
 * is asynchronous, so the fixture's helpers wait for each future and hand back its result.
 * Watching the store's change signal and counter shows in which order, and whether, something was
 * written.
 */
#include "core/app_security.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "data/store/store_types.h"
#include "support/world.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Expected keys computed with Python's hashlib.pbkdf2_hmac("sha256", …, 210000, 32)
// and cross-checked with "openssl kdf … PBKDF2".
struct KnownAnswer {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores only.
    const char* name;
    QString pin;
    QString salt;  // URL-safe Base64
    QString key;
};

class DeriveKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(DeriveKnownAnswer, MatchesIndependentImplementation)
{
    const KnownAnswer& c = GetParam();
    const auto salt = AppSecurity::decodeBase64Url(c.salt);
    ASSERT_TRUE(salt.has_value());
    // Each salt in the table has 24 characters ending in "==", which is 16 bytes. A salt of
    // another length would be a mistake in the table, not in the derivation.
    ASSERT_EQ(salt->size(), AppSecurity::saltBytes);

    QFuture<QString> future = AppSecurity::derive(c.pin, *salt);
    ASSERT_TRUE(test::waitFor(future));
    EXPECT_EQ(future.result(), c.key);
    // A key of 32 bytes takes 11 groups of 4 characters, so 44; the last group holds only two
    // bytes and is filled up with one "=".
    EXPECT_EQ(future.result().size(), 44);
    EXPECT_TRUE(future.result().endsWith(u'='));
}

INSTANTIATE_TEST_SUITE_P(
    Pins, DeriveKnownAnswer,
    ::testing::Values(
        KnownAnswer{"digits", u"1234"_s, u"AAECAwQFBgcICQoLDA0ODw=="_s, u"lC7thYbwSqjMSxRTfrArtgG2cXSbb5XAei0iYfg-dac="_s},
        // The PIN is used exactly as typed: the trailing blank counts.
        KnownAnswer{"trailingBlank", u"1234 "_s, u"AAECAwQFBgcICQoLDA0ODw=="_s,
                    u"ZiASFpvrMeSVq6Qq1E2lmSfbWQXhXwiZuXjuz1DZW2s="_s},
        // UTF-8 of non-ASCII letters; a salt whose encoding uses "_".
        KnownAnswer{"umlautsAndEuro", u"Käse€9"_s, u"_____________________w=="_s,
                    u"wV92jXosR6DrNoJfz1pyMnDjSXQ64VPAzIubDxhSTJ8="_s},
        KnownAnswer{"asciiSalt", u"0000"_s, u"c2FsdHNhbHRzYWx0c2FsdA=="_s,
                    u"DVv9J3fpCG5yEyNf8gu_Oj0NMJ0JYnAnQ6PpvLLXoVI="_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(AppSecurityBase64, RefusesTextOutsideTheUrlSafeAlphabet)
{
    // "+" and "/" belong to the standard alphabet; the URL-safe one has "-" and "_" in their
    // place.
    EXPECT_FALSE(AppSecurity::decodeBase64Url(u"AAEC+wQF/gcICQoLDA0ODw=="_s));
    EXPECT_FALSE(AppSecurity::decodeBase64Url(u"kein base64!"_s));
    // The start is a valid salt, but nothing may follow the padding.
    EXPECT_FALSE(AppSecurity::decodeBase64Url(u"AAECAwQFBgcICQoLDA0ODw==Zm9v"_s));
    // The characters stand for 62, 63 and 60, in bits 111110 111111 111100. The first 16 bits are
    // the bytes FB and FF, the last two are dropped.
    EXPECT_EQ(AppSecurity::decodeBase64Url(u"-_8="_s), QByteArray::fromHex("fbff"));
}

TEST(AppSecurityCompare, EqualOnlyForTheSameText)
{
    EXPECT_TRUE(AppSecurity::sameText(u"abc="_s, u"abc="_s));
    EXPECT_FALSE(AppSecurity::sameText(u"abc="_s, u"abd="_s));
    // One text is the beginning of the other, so a comparison that stopped at the shorter length
    // would wrongly accept it.
    EXPECT_FALSE(AppSecurity::sameText(u"abc="_s, u"abc"_s));
}

// The lock of the demo world, which stays plain: salt and hash in its
// settings. The normal world's encrypted lock has tests of its own
// (tests/data/store/encryption_test.cpp).
class PinLock : public ::testing::Test {
protected:
    PinLock() { world.db().useDemoMode(true); }
    bool check(const QString& pin)
    {
        // The result is delivered through the context object, which lives in this thread, so the
        // test waits with waitFor() before it reads the result.
        QFuture<bool> future = AppSecurity::checkPin(world.db(), pin, &context);
        EXPECT_TRUE(test::waitFor(future));
        return future.result();
    }
    void configure(const QString& pin)
    {
        QFuture<QString> future = AppSecurity::configurePin(world.db(), pin, &context);
        ASSERT_TRUE(test::waitFor(future));
        EXPECT_TRUE(future.result().isEmpty());  // no recovery code: nothing is encrypted
    }
    bool disable(const QString& pin)
    {
        QFuture<bool> future = AppSecurity::disablePin(world.db(), pin, &context);
        EXPECT_TRUE(test::waitFor(future));
        return future.result();
    }
    std::optional<QString> hash() { return world.db().setting(keys::pinHash); }
    std::optional<QString> salt() { return world.db().setting(keys::pinSalt); }

    // Declared before the context, so it is destroyed after it: the context's end cuts the
    // connections made with it while the store still exists.
    test::World world;
    QObject context;
};

TEST_F(PinLock, SetUpStoresSaltAndHashAndTheRightPinUnlocksAfterRestart)
{
    EXPECT_FALSE(AppSecurity::isLockSet(world.db()));
    configure(u"4711"_s);
    ASSERT_TRUE(AppSecurity::isLockSet(world.db()));
    // 16 bytes are five groups of three and one byte over, which makes 6 × 4 = 24 characters with
    // "==" at the end.
    EXPECT_EQ(salt()->size(), 24);
    EXPECT_TRUE(salt()->endsWith(u"=="_s));
    EXPECT_EQ(hash()->size(), 44);
    // The stored hash is the derivation of the PIN with the stored salt.
    EXPECT_EQ(*hash(), AppSecurity::deriveNow(u"4711"_s, *AppSecurity::decodeBase64Url(*salt())));

    world.reopen();
    // Demo mode has to be chosen again after reopening; the constructor did so only for the first
    // store.
    world.db().useDemoMode(true);
    EXPECT_TRUE(check(u"4711"_s));
    EXPECT_FALSE(check(u"4712"_s));
    EXPECT_FALSE(check(u"4711 "_s));
}

TEST_F(PinLock, SettingUpTheSamePinAgainMakesNewSaltAndHash)
{
    configure(u"4711"_s);
    const QString firstSalt = *salt();
    const QString firstHash = *hash();
    configure(u"4711"_s);
    // A fresh salt changes the hash too, although the PIN is the same.
    EXPECT_NE(*salt(), firstSalt);
    EXPECT_NE(*hash(), firstHash);
    EXPECT_TRUE(check(u"4711"_s));
}

TEST_F(PinLock, SetUpWritesSaltAndHashTogether)
{
    // Records what a listener could read at each change signal.
    std::vector<std::pair<std::optional<QString>, std::optional<QString>>> seen;
    QObject::connect(&world.db(), &AppDatabase::changesChanged, &context, [&] { seen.emplace_back(salt(), hash()); });
    configure(u"1234"_s);
    // One signal for both values: no listener ever sees a salt without its hash during set-up.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].first.has_value());
    EXPECT_TRUE(seen[0].second.has_value());
}

TEST_F(PinLock, AFailedSetUpLeavesTheLockAsItWas)
{
    // The hash's write fails after the salt's has gone through.
    const char* failHashWrites = "CREATE TEMP TRIGGER fail_pin_hash BEFORE INSERT ON settings "
                                 "WHEN NEW.key='pin_hash' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    // A temporary trigger exists only on the connection that creates it, so it has to go through
    // the store's own.
    sql::exec(world.db().db(), failHashWrites);
    const auto failingSetUp = [&](const QString& pin) {
        QFuture<QString> future = AppSecurity::configurePin(world.db(), pin, &context);
        ASSERT_TRUE(test::waitFor(future));
        // Waiting on a failed future throws its stored exception again. The call after it covers
        // the direct variant, which must fail in the same way.
        EXPECT_THROW(future.waitForFinished(), StoreError);
        EXPECT_THROW(AppSecurity::configurePinNow(world.db(), pin), StoreError);
    };

    failingSetUp(u"1234"_s);  // no lock before: none after, and no salt alone
    EXPECT_FALSE(salt().has_value());
    EXPECT_FALSE(hash().has_value());

    // The trigger has to go for a moment, or the first lock couldn't be written either.
    sql::exec(world.db().db(), "DROP TRIGGER fail_pin_hash");
    configure(u"1234"_s);
    const auto before = std::make_pair(salt(), hash());
    sql::exec(world.db().db(), failHashWrites);
    failingSetUp(u"5678"_s);  // a lock before: the old PIN still opens it
    EXPECT_EQ(std::make_pair(salt(), hash()), before);
    EXPECT_TRUE(check(u"1234"_s));
}

TEST_F(PinLock, SwitchingOffNeedsTheCurrentPinAndDeletesHashThenSalt)
{
    configure(u"1234"_s);
    const auto before = std::make_pair(salt(), hash());
    EXPECT_FALSE(disable(u"0000"_s));
    EXPECT_EQ(std::make_pair(salt(), hash()), before);

    std::vector<std::pair<bool, bool>> seen;  // (salt present, hash present) after each change
    QObject::connect(&world.db(), &AppDatabase::changesChanged, &context,
                     [&] { seen.emplace_back(salt().has_value(), hash().has_value()); });
    EXPECT_TRUE(disable(u"1234"_s));
    // Two separate changes, hash first: in between only a salt is left, never a hash without its
    // salt.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
    EXPECT_FALSE(AppSecurity::isLockSet(world.db()));
}

TEST_F(PinLock, NoLockMeansNoPinIsAccepted)
{
    // With neither salt nor hash stored, the answer must be a plain no instead of an error.
    EXPECT_FALSE(check(u"1234"_s));
    EXPECT_FALSE(disable(u"1234"_s));
}

TEST_F(PinLock, InvalidSaltCountsAsWrongPinAndChangesNothing)
{
    // A hash that would match "1234" with the salt's bytes if "+" and "/" were read
    // as the standard alphabet: the check must not get that far.
    const QByteArray bytes = QByteArray::fromBase64("AAEC+wQF/gcICQoLDA0ODw==");
    world.db().setSetting(keys::pinSalt, u"AAEC+wQF/gcICQoLDA0ODw=="_s);
    world.db().setSetting(keys::pinHash, AppSecurity::deriveNow(u"1234"_s, bytes));
    // Counted after the two settings above are written, so only a write by the check or by
    // switching off would change it.
    const int changes = world.db().changes();
    EXPECT_FALSE(check(u"1234"_s));
    EXPECT_FALSE(disable(u"1234"_s));
    EXPECT_EQ(world.db().changes(), changes);
    EXPECT_EQ(*salt(), u"AAEC+wQF/gcICQoLDA0ODw=="_s);
}

TEST_F(PinLock, ResultArrivesOnTheContextThread)
{
    configure(u"1234"_s);
    // Starts as null, so the comparison also fails if the continuation never ran.
    Qt::HANDLE seenOn = nullptr;
    QFuture<void> future = AppSecurity::checkPin(world.db(), u"1234"_s, &context).then(&context, [&](bool) {
        seenOn = QThread::currentThreadId();
    });
    ASSERT_TRUE(test::waitFor(future));
    EXPECT_EQ(seenOn, QThread::currentThreadId());
}

} // namespace
} // namespace flirtdex
