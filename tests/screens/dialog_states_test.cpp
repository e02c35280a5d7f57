/*
 * Drives the states behind three dialogs without a window: the person form, the PIN lock and the
 * choice of goals. The person tests load an editor, confirm raw texts and read the map that comes
 * back. The PIN tests work on settings in the store: checking a new PIN answers at once, while
 * setting, unlocking and switching off report later through a signal, so those tests wait for it
 * before they read the result. The choice of goals works on plain lists and needs no store.
 */
#include "data/store/settings_keys.h"
#include "screens/start/goal_selection_state.h"
#include "screens/person_editor/person_editor_state.h"
#include "screens/pin/pin_lock_state.h"
#include "support/world.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class PersonEditor : public ::testing::Test {
protected:
    PersonEditor() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }
    // Relies on the statuses an opened store already holds; no test here adds one.
    [[nodiscard]] QString firstStatusId() { return world.db().table(u"statuses"_s).first().value(u"id"_s).toString(); }

    test::World world;
};

TEST_F(PersonEditor, ReturnsTrimmedValuesAndNoneForBlankOptionalTexts)
{
    PersonEditorState editor(world.db());
    editor.load();
    EXPECT_TRUE(editor.isNew());
    EXPECT_EQ(editor.heading(), u"Neue Person"_s);
    editor.setStatusId(firstStatusId());
    // The texts go in as typed. Name and notes come back trimmed, and a location of blanks comes
    // back as no value, not as an empty string.
    const QVariantMap values = editor.confirm(u"  Mia "_s, u"   "_s, u" Notiz \n"_s);
    EXPECT_EQ(values.value(u"name"_s), u"Mia"_s);
    EXPECT_EQ(values.value(u"status_id"_s), firstStatusId());
    EXPECT_FALSE(values.value(u"location"_s).isValid());
    EXPECT_EQ(values.value(u"notes"_s), u"Notiz"_s);
    EXPECT_EQ(values.value(u"contact_ended"_s), 0);
}

TEST_F(PersonEditor, ABlankNameIsRefusedWithAMessage)
{
    PersonEditorState editor(world.db());
    editor.load();
    QSignalSpy message(&editor, &PersonEditorState::message);
    // An empty map is the sign of refusal, so a caller must check for it before saving. The name
    // is needed; a filled location does not make up for it.
    EXPECT_TRUE(editor.confirm(u"   "_s, u"Berlin"_s, QString()).isEmpty());
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.first().at(0).toString(), u"Bitte gib einen Namen ein."_s);
}

TEST_F(PersonEditor, EditingKeepsTheRowAndDropsADeletedStatus)
{
    PersonEditorState editor(world.db());
    // No status has the id "gone", as if it had been deleted since the person was saved, and the
    // location is null.
    const QVariantMap person{{u"id"_s, u"p1"_s}, {u"name"_s, u"Lena"_s}, {u"location"_s, QVariant()},
                             {u"status_id"_s, u"gone"_s}, {u"contact_ended"_s, 1}};
    editor.load(person);
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(editor.heading(), u"Profil bearbeiten"_s);
    EXPECT_EQ(editor.name(), u"Lena"_s);
    EXPECT_EQ(editor.location(), QString());
    EXPECT_EQ(editor.statusId(), QString());
    // Index 0 is the entry for no status, so the unknown id falls back to a valid choice.
    // Confirming then returns no status, while the ended contact keeps its 1.
    EXPECT_EQ(editor.statusIndex(), 0);
    EXPECT_TRUE(editor.contactEnded());
    const QVariantMap values = editor.confirm(editor.name(), QString(), QString());
    EXPECT_FALSE(values.value(u"status_id"_s).isValid());
    EXPECT_EQ(values.value(u"contact_ended"_s), 1);

    // The same editor is loaded again and must forget the former person. The first real status
    // sits at index 1, behind the entry for none.
    editor.load(QVariantMap{{u"name"_s, u"Lena"_s}, {u"status_id"_s, firstStatusId()}});
    EXPECT_EQ(editor.statusIndex(), 1);
}

TEST_F(PersonEditor, StatusChoicesStartWithoutStatusAndFollowTheSwitch)
{
    PersonEditorState editor(world.db());
    editor.load();
    const QVariantList choices = editor.statusChoices();
    ASSERT_EQ(choices.size(), world.db().table(u"statuses"_s).size() + 1);
    EXPECT_EQ(choices.first().toMap().value(u"name"_s), u"Ohne Status"_s);
    world.db().setSetting(keys::negativeEventsEnabled, u"false"_s);
    // The switch is looked at after a fresh load each time, as a dialog opened anew would do.
    editor.load();
    EXPECT_FALSE(editor.negativeEventsEnabled());
    world.db().setSetting(keys::negativeEventsEnabled, u"true"_s);
    editor.load();
    EXPECT_TRUE(editor.negativeEventsEnabled());
}

// One pair of entries and whether the lock should take it.
struct SetupCase {
    QString pin;
    QString repeated;
    bool accepted;
};

class PinSetup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(PinSetup, Validation)
{
    test::World world;
    PinLockState lock(world.db());
    EXPECT_EQ(lock.acceptSetup(GetParam().pin, GetParam().repeated), GetParam().accepted);
    EXPECT_EQ(lock.error(), GetParam().accepted ? QString()
                                                : u"PINs müssen übereinstimmen und mindestens 4 Zeichen haben."_s);
    // Holds for accepted pairs too: this step only checks the input and stores no hash.
    EXPECT_FALSE(world.db().setting(keys::pinHash).has_value());
}

// Covers too short, long enough but different, and equal. The last two show that blanks count:
// "123 " has four characters and passes, but does not equal "123".
INSTANTIATE_TEST_SUITE_P(Cases, PinSetup,
                         ::testing::Values(SetupCase{u"123"_s, u"123"_s, false},
                                           SetupCase{u"1234"_s, u"12345"_s, false},
                                           SetupCase{u"1234"_s, u"1234"_s, true},
                                           SetupCase{u"123 "_s, u"123 "_s, true},
                                           SetupCase{u"123 "_s, u"123"_s, false}));

TEST(PinLock, SwitchingOffWithoutALockOnlyReportsIt)
{
    test::World world;
    PinLockState lock(world.db());
    QSignalSpy message(&lock, &PinLockState::message);
    // The message comes during the call itself, so it can be counted without waiting.
    EXPECT_FALSE(lock.beginDisable());
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.first().at(0).toString(), u"Keine PIN-Sperre eingerichtet."_s);
}

TEST(PinLock, AnInvalidSaltCountsAsWrongAndChangesNothing)
{
    test::World world;
    world.db().setSetting(keys::pinSalt, u"***"_s);
    world.db().setSetting(keys::pinHash, u"abc="_s);
    PinLockState lock(world.db());
    QSignalSpy error(&lock, &PinLockState::errorChanged);
    lock.unlock(u"1234"_s);
    // The verdict arrives later through the event loop, and the spy's wait only sees a signal sent
    // after it has begun.
    ASSERT_TRUE(error.wait(10000));
    EXPECT_EQ(lock.error(), u"PIN ist nicht korrekt."_s);
    // A failed attempt must not repair or remove the stored entries, even when they are unusable.
    EXPECT_EQ(world.db().setting(keys::pinSalt), u"***"_s);
    EXPECT_EQ(world.db().setting(keys::pinHash), u"abc="_s);
}

TEST(PinLock, SetUpThenSwitchOffWithTheRightPinOnly)
{
    test::World world;
    PinLockState lock(world.db());
    QSignalSpy message(&lock, &PinLockState::message);
    lock.configure(u"1234 "_s);
    ASSERT_TRUE(message.wait(10000));
    // Taken out of the spy, so the next message is again the first one.
    EXPECT_EQ(message.takeFirst().at(0).toString(), u"PIN-Sperre ist aktiviert."_s);
    EXPECT_TRUE(lock.lockSet());

    lock.disable(u"1234"_s);  // without the trailing blank: wrong
    ASSERT_TRUE(message.wait(10000));
    EXPECT_EQ(message.takeFirst().at(0).toString(), u"PIN ist nicht korrekt."_s);
    EXPECT_TRUE(lock.lockSet());

    // The blank is part of the PIN that was set, so only the entry with it removes the lock.
    lock.disable(u"1234 "_s);
    ASSERT_TRUE(message.wait(10000));
    EXPECT_EQ(message.takeFirst().at(0).toString(), u"PIN-Sperre deaktiviert."_s);
    EXPECT_FALSE(lock.lockSet());
}

TEST(GoalSelection, TicksFollowTheGoalOrder)
{
    GoalSelectionState selection;
    selection.reset({QVariantMap{{u"id"_s, u"a"_s}}, QVariantMap{{u"id"_s, u"b"_s}}, QVariantMap{{u"id"_s, u"c"_s}}});
    selection.setSelected(u"c"_s, true);
    selection.setSelected(u"a"_s, true);
    // Takes back the first tick, so c must be missing from the result while a and b remain.
    selection.setSelected(u"c"_s, false);
    selection.setSelected(u"b"_s, true);
    EXPECT_EQ(selection.selectedIds(), (QStringList{u"a"_s, u"b"_s}));
    selection.reset({});
    EXPECT_TRUE(selection.selectedIds().isEmpty());
}

} // namespace
} // namespace flirtdex
