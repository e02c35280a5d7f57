// The person editor dialog's state, without QML.
#include "data/store/settings_keys.h"
#include "screens/person_editor/person_editor_state.h"
#include "support/world.h"

#include <QSignalSpy>

#include <optional>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// What "Speichern" hands to the caller, or nothing when the dialog stays open.
std::optional<QVariantMap> confirm(PersonEditorState& editor, const QString& name, const QString& location,
                                   const QString& notes)
{
    // The spy must exist before confirm() runs, because it only records signals emitted after its
    // construction. Checking it right after the call also requires the signal to come from within
    // confirm(), not later from the event loop.
    QSignalSpy confirmed(&editor, &PersonEditorState::confirmed);
    editor.confirm(name, location, notes);
    if (confirmed.isEmpty())
        return std::nullopt;
    EXPECT_EQ(confirmed.count(), 1);
    return confirmed.first().at(0).toMap();
}

class PersonEditor : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT_TRUE, which returns on failure, so a database that fails to
    // open is reported but the test body still runs.
    PersonEditor() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }
    // Reading the id from the table keeps the tests independent of its value; the table must hold
    // at least one row, since first() needs a non-empty list.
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
    // value() throws on an empty optional, so a refused save fails the test here and is not
    // mistaken for a map without entries.
    const QVariantMap values = confirm(editor, u"  Mia "_s, u"   "_s, u" Notiz \n"_s).value();
    EXPECT_EQ(values.value(u"name"_s), u"Mia"_s);
    EXPECT_EQ(values.value(u"status_id"_s), firstStatusId());
    // A blank optional text becomes an invalid QVariant, not an empty string.
    EXPECT_FALSE(values.value(u"location"_s).isValid());
    EXPECT_EQ(values.value(u"notes"_s), u"Notiz"_s);
    EXPECT_EQ(values.value(u"contact_ended"_s), 0);
}

// "Speichern" waits for a name, with the hint under the field; a blank name
// that reaches it anyway is refused with the same sentence.
TEST_F(PersonEditor, ABlankNameIsRefusedWithAMessage)
{
    PersonEditorState editor(world.db());
    editor.load();
    EXPECT_FALSE(editor.canSave());
    EXPECT_EQ(editor.nameHint(), u"Bitte gib einen Namen ein."_s);
    editor.setTypedName(u"  "_s);
    EXPECT_FALSE(editor.canSave());
    editor.setTypedName(u" Mia "_s);
    EXPECT_TRUE(editor.canSave());
    EXPECT_EQ(editor.nameHint(), QString());
    editor.load({{u"name"_s, u"Lena"_s}});
    EXPECT_TRUE(editor.canSave()) << "the stored name";
    QSignalSpy message(&editor, &PersonEditorState::message);
    // canSave() is true at this point, so the refusal shows that confirm() checks the name it is
    // given and does not rely on the stored or typed one.
    EXPECT_FALSE(confirm(editor, u"   "_s, u"Berlin"_s, QString()).has_value());
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.first().at(0).toString(), u"Bitte gib einen Namen ein."_s);
}

TEST_F(PersonEditor, EditingKeepsTheRowAndDropsADeletedStatus)
{
    PersonEditorState editor(world.db());
    // No status has the id "gone", and the location is an invalid QVariant, which has to arrive in
    // the field as an empty text.
    const QVariantMap person{{u"id"_s, u"p1"_s}, {u"name"_s, u"Lena"_s}, {u"location"_s, QVariant()},
                             {u"status_id"_s, u"gone"_s}, {u"contact_ended"_s, 1}};
    editor.load(person);
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(editor.heading(), u"Profil bearbeiten"_s);
    EXPECT_EQ(editor.name(), u"Lena"_s);
    EXPECT_EQ(editor.location(), QString());
    EXPECT_EQ(editor.statusId(), QString());
    // Index 0 is the entry for no status, so the choice shown agrees with the empty id above.
    EXPECT_EQ(editor.statusIndex(), 0);
    EXPECT_TRUE(editor.contactEnded());
    const QVariantMap values = confirm(editor, editor.name(), QString(), QString()).value();
    EXPECT_FALSE(values.value(u"status_id"_s).isValid());
    // confirm() takes only the three texts, so this 1 can only come from the loaded row.
    EXPECT_EQ(values.value(u"contact_ended"_s), 1);

    // The first stored status has index 1, one higher than its place in the table, because the
    // entry without a status comes before it.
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
    // The setting is written first and load() called after it, for both values, so neither result
    // can be just the default.
    world.db().setSetting(config::negativeEvents.key, u"false"_s);
    editor.load();
    EXPECT_FALSE(editor.negativeEventsEnabled());
    world.db().setSetting(config::negativeEvents.key, u"true"_s);
    editor.load();
    EXPECT_TRUE(editor.negativeEventsEnabled());
}

} // namespace
} // namespace flirtdex
