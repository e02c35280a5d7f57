// The states of the three PIN dialogs, without QML.
#include "core/app_security.h"
#include "data/crypto/recovery_code.h"
#include "data/store/settings_keys.h"
#include "screens/pin/pin_disable_state.h"
#include "screens/pin/pin_prompt_state.h"
#include "screens/pin/pin_setup_state.h"
#include "support/world.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// One row of the table below: the two entries as typed, and whether save() must take them.
struct SetupCase {
    QString pin;
    QString repeated;
    bool accepted;
};

class PinSetup : public ::testing::TestWithParam<SetupCase> {};

// One call decides and stores: a refused PIN keeps the dialog open with its
// error line and stores nothing; an accepted one closes it and is stored.
TEST_P(PinSetup, SaveDecidesAndStores)
{
    test::World world;
    PinSetupState setup(world.db());
    QSignalSpy accepted(&setup, &PinSetupState::accepted);
    QSignalSpy message(&setup, &PinSetupState::message);
    setup.save(GetParam().pin, GetParam().repeated);
    // The count is read without waiting, so the decision has to fall inside save(); only the
    // storing may finish later.
    EXPECT_EQ(accepted.count(), GetParam().accepted ? 1 : 0);
    if (!GetParam().accepted) {
        // A single sentence covers both reasons for refusal, entries that differ and entries that
        // are too short.
        EXPECT_EQ(setup.error(), u"PINs müssen übereinstimmen und mindestens 4 Zeichen haben."_s);
        EXPECT_FALSE(setup.busy());
        EXPECT_FALSE(world.db().setting(keys::pinSalt).has_value());
        EXPECT_FALSE(world.db().setting(keys::pinHash).has_value());
        return;
    }
    EXPECT_EQ(setup.error(), QString());
    EXPECT_TRUE(setup.busy());
    // wait() only notices a signal emitted while it runs. The success message therefore has to
    // come after save() has returned, and the state stays busy until then.
    ASSERT_TRUE(message.wait(10000));
    EXPECT_EQ(message.first().at(0).toString(), u"PIN-Sperre ist aktiviert."_s);
    EXPECT_FALSE(setup.busy());
    // The world is encrypted now: its recovery code shows until it was noted.
    EXPECT_TRUE(world.db().isEncrypted());
    EXPECT_TRUE(crypto::recoverycode::normalize(setup.recoveryCode()).has_value()) << setup.recoveryCode().toStdString();
    setup.confirmRecoveryCodeNoted();
    EXPECT_TRUE(setup.recoveryCode().isEmpty());
    // The PIN exactly as typed unlocks.
    world.reopen();
    // The check runs after reopening, so it relies on what was stored and not on anything the
    // dialog still holds.
    EXPECT_TRUE(AppSecurity::checkPinNow(world.db(), GetParam().pin));
}

// A blank counts as a character and is kept: "123" is refused with three characters, while "123 "
// has four and passes. In the last case the entries would match if they were trimmed, but as typed
// they differ and are refused.
INSTANTIATE_TEST_SUITE_P(Cases, PinSetup,
                         ::testing::Values(SetupCase{u"123"_s, u"123"_s, false},
                                           SetupCase{u"1234"_s, u"12345"_s, false},
                                           SetupCase{u"1234"_s, u"1234"_s, true},
                                           SetupCase{u"123 "_s, u"123 "_s, true},
                                           SetupCase{u"123 "_s, u"123"_s, false}));

TEST(PinDisable, WithoutALockItOnlyReportsAndOpensNothing)
{
    test::World world;
    PinDisableState switchOff(world.db());
    QSignalSpy open(&switchOff, &PinDisableState::openRequested);
    QSignalSpy message(&switchOff, &PinDisableState::message);
    switchOff.begin();
    EXPECT_EQ(open.count(), 0);
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.first().at(0).toString(), u"Keine PIN-Sperre eingerichtet."_s);
}

TEST(PinDisable, OnlyTheRightPinSwitchesTheLockOff)
{
    test::World world;
    // The lock is written directly as a salt and a hash, without PinSetupState. The PIN behind the
    // hash is "1234 " with its trailing blank, so a comparison that trims would fail this test.
    const QByteArray salt = AppSecurity::newSalt();
    world.db().setSetting(keys::pinSalt, AppSecurity::encodeBase64Url(salt));
    world.db().setSetting(keys::pinHash, AppSecurity::deriveNow(u"1234 "_s, salt));
    PinDisableState switchOff(world.db());
    QSignalSpy open(&switchOff, &PinDisableState::openRequested);
    QSignalSpy message(&switchOff, &PinDisableState::message);
    switchOff.begin();
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(message.count(), 0);

    switchOff.disable(u"1234"_s);  // without the trailing blank: wrong
    ASSERT_TRUE(message.wait(10000));
    // takeFirst() empties the spy, so the message of the next try is again the first one.
    EXPECT_EQ(message.takeFirst().at(0).toString(), u"PIN ist nicht korrekt."_s);
    EXPECT_TRUE(AppSecurity::isLockSet(world.db()));

    switchOff.disable(u"1234 "_s);
    ASSERT_TRUE(message.wait(10000));
    EXPECT_EQ(message.takeFirst().at(0).toString(), u"PIN-Sperre deaktiviert."_s);
    EXPECT_FALSE(AppSecurity::isLockSet(world.db()));
}

// Switching the lock off counts wrong PINs as the prompt does.
TEST(PinDisable, WrongPinsCountAsAtThePrompt)
{
    test::World world;
    {
        // The context object has to outlive the operation, so the block closes only after
        // waitFor() has returned.
        QObject context;
        ASSERT_TRUE(test::waitFor(AppSecurity::configurePin(world.db(), u"2468"_s, &context)));
    }
    PinDisableState switchOff(world.db());
    QSignalSpy message(&switchOff, &PinDisableState::message);
    // Each try is waited for before the next begins, so that five finished failures are counted
    // and no call meets one still running.
    for (int i = 0; i < 5; ++i) {
        switchOff.disable(u"1111"_s);
        ASSERT_TRUE(message.wait(10000));
    }
    switchOff.disable(u"2468"_s);
    // Five messages came from the wrong PINs and the sixth is already there without a wait: the
    // right PIN is turned away inside the call, before any check that would take time.
    ASSERT_EQ(message.count(), 6);
    EXPECT_EQ(message.last().at(0).toString(), u"Zu viele Fehlversuche. Versuche es später noch einmal."_s);
    EXPECT_TRUE(AppSecurity::isLockSet(world.db()));
    // This prompt has seen no wrong PIN itself. It waits because the failures are kept with the
    // world's database, where both dialogs find them.
    PinPromptState prompt(world.db());
    prompt.refreshWait();
    EXPECT_TRUE(prompt.waiting());

    // The test moves the world's clock and does not sleep; 30 seconds is exactly the length of the
    // wait after five failures.
    world.clock().advance(std::chrono::seconds{30});
    switchOff.disable(u"2468"_s);
    ASSERT_TRUE(message.wait(10000));
    EXPECT_EQ(message.last().at(0).toString(), u"PIN-Sperre deaktiviert."_s);
}

TEST(PinPrompt, AnInvalidSaltCountsAsWrongAndChangesNothing)
{
    test::World world;
    // An asterisk does not belong to the Base64url alphabet, so this salt cannot be decoded. The
    // try must still end with the ordinary message for a wrong PIN.
    world.db().setSetting(keys::pinSalt, u"***"_s);
    world.db().setSetting(keys::pinHash, u"abc="_s);
    PinPromptState prompt(world.db());
    QSignalSpy unlocked(&prompt, &PinPromptState::unlocked);
    QSignalSpy error(&prompt, &PinPromptState::errorChanged);
    prompt.unlock(u"1234"_s);
    ASSERT_TRUE(error.wait(10000));
    EXPECT_EQ(prompt.error(), u"PIN ist nicht korrekt."_s);
    EXPECT_EQ(unlocked.count(), 0);
    // The right PIN would turn an older lock into an encrypted world, so unchanged settings show
    // that the failed try did not start this.
    EXPECT_EQ(world.db().setting(keys::pinSalt), u"***"_s);
    EXPECT_EQ(world.db().setting(keys::pinHash), u"abc="_s);
}

// An older version's lock: the right PIN encrypts the world, shows the new
// recovery code, and opens the window only once the code was noted.
TEST(PinPrompt, AnOlderLockIsEncryptedAndItsRecoveryCodeShownFirst)
{
    test::World world;
    const QByteArray salt = AppSecurity::newSalt();
    // Only these two settings make up the older lock; the world itself is not encrypted yet.
    world.db().setSettings({{keys::pinSalt, AppSecurity::encodeBase64Url(salt)},
                            {keys::pinHash, AppSecurity::deriveNow(u"4711"_s, salt)}});
    PinPromptState prompt(world.db());
    QSignalSpy unlocked(&prompt, &PinPromptState::unlocked);
    QSignalSpy shown(&prompt, &PinPromptState::recoveryCodeChanged);
    prompt.unlock(u"4711"_s);
    ASSERT_TRUE(shown.wait(20000));
    const QString code = prompt.recoveryCode();
    EXPECT_TRUE(crypto::recoverycode::normalize(code).has_value());
    // The PIN was right and the world is already encrypted, yet unlocked is held back until the
    // code is confirmed as noted.
    EXPECT_EQ(unlocked.count(), 0);
    EXPECT_TRUE(world.db().isEncrypted());
    // The old hash must be gone once the world is encrypted.
    EXPECT_FALSE(world.db().setting(keys::pinHash).has_value());

    prompt.confirmRecoveryCodeNoted();
    EXPECT_EQ(unlocked.count(), 1);
    EXPECT_TRUE(prompt.recoveryCode().isEmpty());
    world.reopen();
    // The code was copied before confirming, as the prompt clears its own. After reopening, it has
    // to unlock the world without the PIN.
    EXPECT_TRUE(AppSecurity::unlockWithRecoveryCodeNow(world.db(), code));
}

// Five wrong PINs make the next try wait, shown as a countdown that a new
// prompt (a restart) shows as well; once the wait is over the right PIN opens.
TEST(PinPrompt, WrongPinsMakeTheNextTryWait)
{
    test::World world;
    {
        QObject context;
        ASSERT_TRUE(test::waitFor(AppSecurity::configurePin(world.db(), u"2468"_s, &context)));
    }
    PinPromptState prompt(world.db());
    QSignalSpy unlocked(&prompt, &PinPromptState::unlocked);
    // The spy is made anew for each try and wait() then catches the change back from busy. A try
    // refused during the waiting time does not become busy, so waiting for it would run into the
    // timeout.
    const auto tryPin = [&](const QString& pin) {
        QSignalSpy busy(&prompt, &PinPromptState::busyChanged);
        prompt.unlock(pin);
        if (prompt.busy()) {
            ASSERT_TRUE(busy.wait(10000));
        }
    };
    // Four failures are still free; the fifth, made separately below, starts the wait.
    for (int i = 0; i < 4; ++i)
        tryPin(u"1111"_s);
    EXPECT_FALSE(prompt.waiting());
    tryPin(u"1111"_s);
    EXPECT_TRUE(prompt.waiting());
    EXPECT_EQ(prompt.countdown(), u"0:30"_s);

    // While waiting even the right PIN is not checked.
    prompt.unlock(u"2468"_s);
    EXPECT_FALSE(prompt.busy());
    EXPECT_EQ(unlocked.count(), 0);

    // 12 of the 30 seconds pass before the new prompt is made, so it has to show the remaining 18
    // and not start again at 0:30.
    world.clock().advance(std::chrono::seconds{12});
    PinPromptState restarted(world.db());
    restarted.refreshWait();
    EXPECT_EQ(restarted.countdown(), u"0:18"_s);

    // 12 and 18 seconds make exactly 30, so the wait is already over at its last second and not
    // one later.
    world.clock().advance(std::chrono::seconds{18});
    prompt.refreshWait();
    EXPECT_FALSE(prompt.waiting());
    EXPECT_EQ(prompt.countdown(), QString());
    tryPin(u"2468"_s);
    EXPECT_EQ(unlocked.count(), 1);
    // Had the earlier five failures still counted, these four would bring the total to nine and
    // the prompt would be waiting.
    for (int i = 0; i < 4; ++i)
        tryPin(u"1111"_s);
    EXPECT_FALSE(prompt.waiting()) << "the right PIN starts the count again";
}

} // namespace
} // namespace flirtdex
