// The states of the settings page and its list pages, without QML.
#include "states/long_work.h"
#include "data/records/records.h"
#include "data/store/setting.h"
#include "data/store/settings_keys.h"
#include "screens/settings/config_list_page_state.h"
#include "screens/settings/custom_fields_page_state.h"
#include "screens/settings/settings_rows.h"
#include "screens/settings/trash_page_state.h"
#include "screens/settings/category_list_model.h"
#include "screens/settings/settings_page_state.h"
#include "support/world.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Gives one entry per row in model order, so a position in the list is also the row's position in
// the model.
QStringList names(const RowListModel& model)
{
    QStringList list;
    for (const Row& row : model.rows())
        list << row.value(u"name").toString();
    return list;
}

// ---- Settings page ---------------------------------------------------------------

// What the row of that name shows: its switch, its current value or its
// second line.
bool on(const SettingsPageState& state, const QString& name)
{
    // Reads the row as the page shows it, not the database, so a value that is stored but not
    // picked up by the page still fails a test.
    return state.shownRow(name).value(u"checked").toBool();
}

// The detail text can be a template: where the row also has a detailValue, that value fills the
// placeholder, as 45 does in "Nach 45 Tagen". With an empty value the text is returned as it is,
// because arg() on a text without a placeholder would only log a warning.
QString line(const SettingsPageState& state, const QString& name)
{
    const Row row = state.shownRow(name);
    const QString detail = row.value(u"detailText").toString();
    const QString value = row.value(u"detailValue").toString();
    return value.isEmpty() ? detail : detail.arg(value);
}

// The result is text in the same form that choose() takes, "30" and not 30, so the two can be
// compared directly.
QString current(const SettingsPageState& state, const QString& name)
{
    return state.shownRow(name).value(u"current").toString();
}

// The position of the switch and the stored text are separate fields because they can disagree:
// updateNotices switched off expects "true" under updatePopupsDisabled.
struct SwitchCase {
    const char* name;
    QString key;
    bool on;
    QString stored;
};

class SettingsSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Each switch stores its value under its key and shows what was stored; the
// update notice and the reminders card store the opposite flag.
TEST_P(SettingsSwitch, StoresItsKeyAndShowsIt)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    const SwitchCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    // Setting the opposite first makes the next call a real change, also where the case asks for
    // the position the switch starts in. Only the second call's result is checked.
    state.setSwitch(name, !c.on);
    state.setSwitch(name, c.on);
    EXPECT_EQ(world.db().setting(c.key).value_or(u"<none>"_s), c.stored);
    EXPECT_EQ(on(state, name), c.on);
}

// For insiders the switch and the stored text agree. For updateNotices and remindersCard they are
// opposites, so both directions are listed: off gives "true", on gives "false".
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSwitch,
    ::testing::Values(SwitchCase{"insiders", config::personalInsiders.key, true, u"true"_s},
                      SwitchCase{"insiders", config::personalInsiders.key, false, u"false"_s},
                      SwitchCase{"negativeEvents", config::negativeEvents.key, true, u"true"_s},
                      SwitchCase{"automaticBackups", config::automaticBackups.key, true, u"true"_s},
                      SwitchCase{"automaticBackups", config::automaticBackups.key, false, u"false"_s},
                      SwitchCase{"updateNotices", config::updatePopupsDisabled.key, false, u"true"_s},
                      SwitchCase{"updateNotices", config::updatePopupsDisabled.key, true, u"false"_s},
                      SwitchCase{"remindersCard", config::remindersHidden.key, false, u"true"_s},
                      SwitchCase{"remindersCard", config::remindersHidden.key, true, u"false"_s},
                      SwitchCase{"lockOnMinimize", config::lockOnMinimize.key, true, u"true"_s},
                      SwitchCase{"lockOnScreenLock", config::lockOnScreenLock.key, false, u"false"_s}));

// Every row of the page is in one of its sections, once, in the sections'
// order; a switch or choice row names a described setting.
TEST(SettingsPage, RowsComeFromTheDescriptions)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    QStringList shown;
    for (const QString& section : settingsSections()) {
        // This has to be an ASSERT, since the pointer is dereferenced on the next lines. The
        // section's name goes into the message because the loop would not tell which one failed.
        ASSERT_NE(state.rows(section), nullptr) << section.toStdString();
        // The tester checks the model's consistency as soon as it is built. In Fatal mode a
        // violation ends the whole test process instead of failing one expectation.
        QAbstractItemModelTester tester(state.rows(section), QAbstractItemModelTester::FailureReportingMode::Fatal);
        for (const Row& row : state.rows(section)->rows())
            shown << row.value(u"name").toString();
    }
    QStringList described;
    for (const SettingsRowEntry& row : settingsRows()) {
        described << row.name;
        if (row.kind == SettingsRowEntry::Kind::Switch) {
            EXPECT_NE(row.flag, nullptr) << row.name.toStdString();
        }
        if (row.kind == SettingsRowEntry::Kind::Choice) {
            // A choice row takes its permitted values from a number setting or from a choice
            // setting, so one of the two pointers has to be set.
            EXPECT_TRUE(row.number || row.choice) << row.name.toStdString();
            for (const auto& [value, label] : row.offered) {
                // An offered value has to be one that the setting itself accepts: a number goes
                // through allows(), a text has to be in the list of choices. This keeps the row's
                // menu and the setting's rules from drifting apart.
                EXPECT_TRUE(row.number ? row.number->allows(value.toInt()) : row.choice->choices.contains(value))
                    << row.name.toStdString() << " offers " << value.toStdString();
            }
        }
    }
    // Comparing the whole lists covers presence, number and order in one step: a row that is
    // dropped, doubled or displaced makes them differ.
    EXPECT_EQ(shown, described);
    // An unknown section gives a null pointer and not an empty model, so a caller has to check
    // before using it.
    EXPECT_EQ(state.rows(u"unknown"_s), nullptr);
}

// The favourites' reminder takes only the days its choice offers, and its
// line names the choice, or the days of a value stored another way.
TEST(SettingsPage, ReminderDaysAreStoredOnlyForTheOfferedChoices)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    EXPECT_EQ(current(state, u"reminderDays"_s), u"30"_s) << "30 days without a stored value";
    EXPECT_EQ(line(state, u"reminderDays"_s), u"Nach 30 Tagen"_s);
    // "0" is one of the offered choices and means off: the line changes from the text with days to
    // "Aus".
    state.choose(u"reminderDays"_s, u"0"_s);
    EXPECT_EQ(world.db().setting(config::reminderUnseenDays.key).value_or(QString()), u"0"_s);
    EXPECT_EQ(line(state, u"reminderDays"_s), u"Aus"_s);
    // 45 is not offered, so the call leaves the "0" from before in place.
    state.choose(u"reminderDays"_s, u"45"_s);
    EXPECT_EQ(current(state, u"reminderDays"_s), u"0"_s) << "not a choice";
    // choose() refuses 45, so the value is written straight to the store, and reload() makes the
    // page read it. No choice matches it, yet the line still has to name the days.
    world.db().setSetting(config::reminderUnseenDays.key, u"45"_s);
    state.reload();
    EXPECT_EQ(line(state, u"reminderDays"_s), u"Nach 45 Tagen"_s);
}

// The idle lock offers its fixed minutes, 15 until one is chosen; other
// values are not stored.
TEST(SettingsPage, IdleLockStoresOnlyItsChoices)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    EXPECT_EQ(current(state, u"idleLock"_s), u"15"_s);
    EXPECT_EQ(line(state, u"idleLock"_s), u"Nach 15 Minuten ohne Eingabe"_s);
    EXPECT_TRUE(on(state, u"lockOnScreenLock"_s));
    EXPECT_FALSE(on(state, u"lockOnMinimize"_s));
    QStringList values;
    for (const QVariant& choice : state.choicesOf(u"idleLock"_s))
        values << choice.toMap().value(u"value"_s).toString();
    // The comparison fixes the order as well as the values, with "0", which switches the lock off,
    // in first place.
    EXPECT_EQ(values, (QStringList{u"0"_s, u"1"_s, u"5"_s, u"15"_s, u"30"_s, u"60"_s}));

    state.choose(u"idleLock"_s, u"0"_s);
    EXPECT_EQ(world.db().setting(config::lockIdleMinutes.key), u"0"_s);
    EXPECT_EQ(line(state, u"idleLock"_s), u"Aus"_s);
    // The refused values are of different kinds: 7 lies between the offered 5 and 15, -1 is
    // negative, "abc" is no number, and the last is a null string.
    for (const QString& refused : {u"7"_s, u"-1"_s, u"abc"_s, QString()})
        state.choose(u"idleLock"_s, refused);
    EXPECT_EQ(world.db().setting(config::lockIdleMinutes.key), u"0"_s);
}

// A flag counts as set only if its text is exactly "true". "TRUE" therefore leaves insiders off,
// and "yes" leaves updatePopupsDisabled unset, so updateNotices, which shows the opposite, is on.
// Calls that do not fit the named row must not add a setting.
TEST(SettingsPage, SwitchesReadOnlyExactlyTrue)
{
    test::World world;
    world.db().setSetting(config::personalInsiders.key, u"TRUE"_s);
    world.db().setSetting(config::updatePopupsDisabled.key, u"yes"_s);
    SettingsPageState state(world.db());
    state.setActive(true);
    EXPECT_FALSE(on(state, u"insiders"_s));
    EXPECT_TRUE(on(state, u"updateNotices"_s));
    const auto settingsRows = [&] { return test::count(world.db(), "SELECT count(*) FROM settings"); };
    // Counted after the page became active, so that only the three calls below can make a
    // difference.
    const auto before = settingsRows();
    state.setSwitch(u"unknown"_s, true);
    state.setSwitch(u"privacy"_s, true);
    // insiders is a switch row, so choose() has no effect on it, even with a text that would be a
    // valid flag.
    state.choose(u"insiders"_s, u"true"_s);
    EXPECT_FALSE(world.db().setting(u"unknown"_s).has_value());
    // The row count notices a new entry under a different key too, which the lookup of "unknown"
    // above cannot.
    EXPECT_EQ(settingsRows(), before);
}

struct WeightCase {
    int step;
    double weight;
};

class WeightSteps : public ::testing::TestWithParam<WeightCase> {};

// The slider's steps are tenths from 0.1 to 5.0, and a stored weight finds its
// step again.
TEST_P(WeightSteps, StepAndWeightMatch)
{
    // A tenth has no exact binary form, so the weights are compared with the small tolerance of
    // EXPECT_DOUBLE_EQ. The step is an integer and has to match exactly: 23 gives 2.3, and 2.3
    // gives 23 again.
    EXPECT_DOUBLE_EQ(SettingsPageState::weightAt(GetParam().step), GetParam().weight);
    EXPECT_EQ(SettingsPageState::stepOf(GetParam().weight), GetParam().step);
}

// The cases hold both ends of the slider, steps 1 and 50, the default weight 1.0, and values in
// between.
INSTANTIATE_TEST_SUITE_P(Cases, WeightSteps,
                         ::testing::Values(WeightCase{1, 0.1}, WeightCase{10, 1.0}, WeightCase{23, 2.3},
                                           WeightCase{49, 4.9}, WeightCase{50, 5.0}));

// Both directions clamp to the slider's range: step 0 gives 0.1 and step 51 gives 5.0, while
// weight 0.0 gives step 1 and 9.5 gives step 50, not 95.
TEST(SettingsPage, WeightsOutsideTheSliderAreKeptInside)
{
    EXPECT_DOUBLE_EQ(SettingsPageState::weightAt(0), 0.1);
    EXPECT_DOUBLE_EQ(SettingsPageState::weightAt(51), 5.0);
    EXPECT_EQ(SettingsPageState::stepOf(0.0), 1);
    EXPECT_EQ(SettingsPageState::stepOf(9.5), 50);
    // 1.25 lies halfway between steps 12 and 13, since 1.25 × 10 = 12.5, and goes to the upper
    // one.
    EXPECT_EQ(SettingsPageState::stepOf(1.25), 13);
    // The line keeps one decimal for whole weights too, "2.0" and not "2".
    EXPECT_EQ(SettingsPageState::weightLine(2.0), u"Gewichtung: 2.0"_s);
    EXPECT_EQ(SettingsPageState::weightLine(0.1), u"Gewichtung: 0.1"_s);
}

// shortDecimal() writes at least one decimal and a second one where the value needs it: 10 becomes
// "10.0", 0.25 stays "0.25". The rows build their scale and weight texts in the same format.
TEST(SettingsPage, CategoryRowsShowScaleAndWeight)
{
    EXPECT_EQ(CategoryListModel::shortDecimal(0), u"0.0"_s);
    EXPECT_EQ(CategoryListModel::shortDecimal(10), u"10.0"_s);
    EXPECT_EQ(CategoryListModel::shortDecimal(2.5), u"2.5"_s);
    EXPECT_EQ(CategoryListModel::shortDecimal(0.25), u"0.25"_s);

    test::World world;
    SettingsPageState state(world.db());
    // The tester is attached before the page becomes active, so it also watches the model being
    // filled.
    QAbstractItemModelTester tester(state.categories(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    state.setActive(true);
    // The checks below read row 0, which exists only if the new database already has categories.
    ASSERT_GT(state.categories()->count(), 0);
    const QModelIndex first = state.categories()->index(0);
    EXPECT_EQ(first.data(state.categories()->role(u"scaleText")).toString(), u"Skala 0.0–10.0"_s);
    EXPECT_EQ(first.data(state.categories()->role(u"weightText")).toString(), u"Gewicht 1.0"_s);
}

// Takes one category through its whole life: a refused blank name, adding, editing, a refused
// edit, rating and deleting. Each part builds on the state the one before it left.
TEST(SettingsPage, AddsEditsAndDeletesCategories)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    // The count is also the index of the category added below, because a new one goes to the end.
    // categoryAt(before) therefore finds it until it is deleted.
    const int before = state.categories()->count();

    EXPECT_FALSE(state.addCategory(u"   "_s));
    EXPECT_EQ(state.categories()->count(), before);
    // The spaces around the name are trimmed before it is stored. A name of nothing but spaces is
    // refused, as the call above shows.
    EXPECT_TRUE(state.addCategory(u"  Humor  "_s));
    ASSERT_EQ(state.categories()->count(), before + 1);
    QVariantMap added = state.categoryAt(before);
    EXPECT_EQ(added.value(u"name"_s).toString(), u"Humor"_s);
    EXPECT_EQ(added.value(u"weight"_s).toDouble(), 1.0);
    EXPECT_EQ(added.value(u"active"_s).toInt(), 1);
    // The id is kept because the name changes below, while updates and ratings have to reach the
    // same category.
    const QString id = added.value(u"id"_s).toString();

    // A weight that is no step (written elsewhere) is written back as it is.
    world.db().update(u"rating_categories"_s, id, {{u"weight"_s, 1.25}});
    // The weight is read back from the page and passed on unchanged. Turning it into a step on the
    // way would make it 1.3, since stepOf(1.25) is 13.
    EXPECT_TRUE(state.saveCategory(id, u"Witz"_s, state.categoryAt(before).value(u"weight"_s).toDouble(), false));
    QVariantMap saved = state.categoryAt(before);
    EXPECT_EQ(saved.value(u"name"_s).toString(), u"Witz"_s);
    EXPECT_DOUBLE_EQ(saved.value(u"weight"_s).toDouble(), 1.25);
    EXPECT_EQ(saved.value(u"active"_s).toInt(), 0);  // still listed while inactive

    EXPECT_FALSE(state.saveCategory(id, u" "_s, 3.0, true));
    EXPECT_EQ(state.categoryAt(before).value(u"name"_s).toString(), u"Witz"_s);

    // Deleting takes the category's ratings with it, and the score follows.
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    const QString person = world.db().persons().first().value(u"id"_s).toString();
    // The save above left the category inactive. It is made active again before the ratings are
    // given and the score is checked.
    world.db().update(u"rating_categories"_s, id, {{u"active"_s, 1}});
    world.db().saveRating(person, id, 2);
    world.db().saveRating(person, state.categoryAt(0).value(u"id"_s).toString(), 8);
    // Only "below 8" is checked, so the test does not depend on how the two weights enter the
    // score.
    EXPECT_LT(world.db().persons().first().value(u"score"_s).toDouble(), 8.0);
    state.deleteCategory(id);
    EXPECT_EQ(state.categories()->count(), before);
    // The rating left over is the 8 in the first category, so the score has to be exactly 8.0
    // again.
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM ratings"), 1);
    EXPECT_DOUBLE_EQ(world.db().persons().first().value(u"score"_s).toDouble(), 8.0);
}

TEST(SettingsPage, ThemeAndLanguageAreStoredOnlyForKnownValues)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    EXPECT_EQ(line(state, u"language"_s), u"Deutsch – Italiano ist optional verfügbar"_s);
    state.choose(u"language"_s, u"fr"_s);
    // The check holds whether the key has no value yet or another language; what matters is that
    // "fr" was not stored.
    EXPECT_NE(world.db().setting(config::appLanguage.key).value_or(QString()), u"fr"_s);
    state.choose(u"language"_s, u"it"_s);
    EXPECT_EQ(world.db().setting(config::appLanguage.key), u"it"_s);
    // The state still gives its German text after Italian was chosen. The window shows the
    // translation of this line, as the window test of the settings page checks.
    EXPECT_EQ(line(state, u"language"_s), u"Italiano – Oberfläche sofort übersetzen"_s);

    state.choose(u"theme"_s, u"system"_s);
    EXPECT_EQ(world.db().setting(config::themeMode.key), u"system"_s);
    EXPECT_EQ(line(state, u"theme"_s), u"Dark ist die Standarddarstellung."_s);
    state.choose(u"theme"_s, u"purple"_s);
    // The refused value leaves the earlier choice "system" in place instead of falling back to a
    // default.
    EXPECT_EQ(world.db().setting(config::themeMode.key), u"system"_s);
}

// The switch shows the world that is open: the demo one after switching, the
// normal one while a backup runs and refuses the switch.
TEST(SettingsPage, DemoSwitchShowsTheOpenWorldAndWaitsForLongWork)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);
    // A QSignalSpy records only what is emitted after it was built, so it has to exist before the
    // refused switch.
    QSignalSpy message(&state, &SettingsPageState::message);
    EXPECT_FALSE(state.demo());
    EXPECT_EQ(line(state, u"demo"_s), u"Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."_s);

    {
        // The object marks long work for as long as it lives. The block ends its life, and without
        // that the switch below would be refused as well.
        const LongWork backup;
        state.setSwitch(u"demo"_s, true);
        EXPECT_FALSE(state.demo());
        EXPECT_FALSE(on(state, u"demo"_s));
        EXPECT_FALSE(world.db().demoMode());
        // An ASSERT, because first() on the next line needs a recorded signal. Exactly one also
        // means that the refusal is not announced twice.
        ASSERT_EQ(message.count(), 1);
        EXPECT_EQ(message.first().at(0).toString(), u"Bitte warte, bis die laufende Sicherung abgeschlossen ist."_s);
    }

    // The checks follow without waiting: the other world is open by the time switchDemo() returns.
    state.switchDemo(true);
    EXPECT_TRUE(world.db().demoMode());
    EXPECT_TRUE(state.demo());
    EXPECT_TRUE(on(state, u"demo"_s));
    EXPECT_EQ(line(state, u"demo"_s), u"Aktiv: ausschließlich erfundene Daten werden angezeigt."_s);
    state.switchDemo(false);
    EXPECT_FALSE(world.db().demoMode());
    EXPECT_FALSE(state.demo());
}

// The store's own flag is what the switch shows, whoever switched the world.
TEST(SettingsPage, DemoSwitchFollowsTheStoreWhoeverSwitches)
{
    test::World world;
    SettingsPageState state(world.db());
    state.setActive(true);

    // The store is switched directly and reload() is not called, so the page has to notice the
    // change by itself.
    world.db().useDemoMode(true);
    EXPECT_TRUE(state.demo());
    EXPECT_TRUE(on(state, u"demo"_s));
    EXPECT_EQ(line(state, u"demo"_s), u"Aktiv: ausschließlich erfundene Daten werden angezeigt."_s);
    world.db().useDemoMode(false);
    EXPECT_FALSE(on(state, u"demo"_s));
    EXPECT_EQ(line(state, u"demo"_s), u"Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."_s);
}

// ---- Lists, custom fields, trash ----------------------------------------------------

TEST(ConfigList, AppendsLastAndRefusesRowsInUse)
{
    test::World world;
    ConfigListPageState list(world.db());
    QAbstractItemModelTester tester(list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The table is set before the page becomes active, so that its first load already reads the
    // statuses.
    list.setTable(u"statuses"_s);
    list.setTitle(u"Statuswerte"_s);
    list.setActive(true);
    EXPECT_EQ(list.addTitle(), u"Statuswerte hinzufügen"_s);
    const int before = list.rows()->count();
    ASSERT_GT(before, 1);

    EXPECT_FALSE(list.add(u"  "_s));
    EXPECT_TRUE(list.add(u" Verlobt "_s));
    ASSERT_EQ(list.rows()->count(), before + 1);
    EXPECT_EQ(names(*list.rows()).last(), u"Verlobt"_s);
    // Positions count from 0, so after the existing rows 0 to before - 1 the new one gets the
    // number before.
    EXPECT_EQ(list.rows()->rows().last().value(u"position").toInt(), before);

    // A status of a person stays, and nothing else changes.
    const QString used = list.rows()->rows().first().value(u"id").toString();
    world.db().savePerson({{u"name"_s, u"Lena"_s}, {u"status_id"_s, used}});
    // Taken after the person was saved, so that an unchanged counter shows that the refused
    // removal reported no change.
    const int changes = world.db().changes();
    EXPECT_FALSE(list.remove(used));
    EXPECT_EQ(list.rows()->count(), before + 1);
    EXPECT_EQ(world.db().changes(), changes);

    // The last row is the "Verlobt" added above, which no person has, so it may go.
    const QString unused = list.rows()->rows().last().value(u"id").toString();
    EXPECT_TRUE(list.remove(unused));
    EXPECT_EQ(list.rows()->count(), before);
    EXPECT_GT(world.db().changes(), changes);
}

TEST(ConfigList, TagsGetTimeIdentifiersAndUniqueNames)
{
    test::World world;
    ConfigListPageState list(world.db());
    list.setTable(u"tags"_s);
    list.setActive(true);
    const int before = list.rows()->count();
    EXPECT_TRUE(list.add(u"Sport"_s));
    // The clock moves on so that the second tag would not share the first one's time. The refusal
    // then has to come from the name, which equals "Sport" once trimmed.
    world.clock().advance(1ms);
    EXPECT_FALSE(list.add(u" Sport "_s));
    ASSERT_EQ(list.rows()->count(), before + 1);
    const Row& tag = list.rows()->rows().last();
    EXPECT_EQ(tag.value(u"name").toString(), u"Sport"_s);
    const QString id = tag.value(u"id").toString();
    // Checked on its own because all_of is true for an empty text and would let a missing
    // identifier pass.
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); })) << id.toStdString();

    // Deleting a tag takes it off the persons it was on.
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    const QString person = world.db().persons().first().value(u"id"_s).toString();
    world.db().togglePersonTag(person, id, true);
    EXPECT_TRUE(list.remove(id));
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM person_tags"), 0);
}

// "persons" is a real table of the database, but not one that this page edits. "x" would do as a
// name, so the refusal comes from the table.
TEST(ConfigList, UnknownTablesShowAndChangeNothing)
{
    test::World world;
    ConfigListPageState list(world.db());
    list.setTable(u"persons"_s);
    list.setActive(true);
    EXPECT_EQ(list.rows()->count(), 0);
    EXPECT_FALSE(list.add(u"x"_s));
}

TEST(CustomFields, AddsOnlyNamedFieldsOfKnownTypes)
{
    test::World world;
    CustomFieldsPageState fields(world.db());
    fields.setActive(true);
    const int before = fields.fields()->count();
    EXPECT_FALSE(fields.add(u" "_s, u"Text"_s));
    // "Farbe" is not a known field type, so the field is refused although its name is fine.
    EXPECT_FALSE(fields.add(u"Größe"_s, u"Farbe"_s));
    EXPECT_TRUE(fields.add(u" Größe "_s, u"Zahl"_s));
    ASSERT_EQ(fields.fields()->count(), before + 1);
    EXPECT_EQ(fields.fields()->rows().last().value(u"name").toString(), u"Größe"_s);
    EXPECT_EQ(fields.fields()->rows().last().value(u"field_type").toString(), u"Zahl"_s);

    // Only a date field comes back every year.
    EXPECT_TRUE(fields.add(u"Geburtstag"_s, u"Datum"_s, true));
    // Asking for a yearly number field does not make add() fail; the field is created and only the
    // yearly mark is dropped.
    EXPECT_TRUE(fields.add(u"Schuhgröße"_s, u"Zahl"_s, true));
    const Rows rows = fields.fields()->rows();
    // Two fields were added after "Größe", so "Geburtstag" is last but one and "Schuhgröße" is
    // last.
    const QString birthday = rows.at(rows.size() - 2).value(u"fieldId").toString();
    EXPECT_TRUE(rows.at(rows.size() - 2).value(u"yearly").toBool());
    EXPECT_FALSE(rows.last().value(u"yearly").toBool());
    EXPECT_TRUE(world.db().isYearlyField(birthday));
    fields.setYearly(birthday, false);
    // rows was taken before the change, so the model is asked again. The index still fits, since
    // no field was added or removed.
    EXPECT_FALSE(fields.fields()->rows().at(rows.size() - 2).value(u"yearly").toBool());
}

TEST(Trash, RestoresUnchangedAndPurgesForGood)
{
    test::World world;
    AppDatabase& db = world.db();
    db.savePerson({{u"name"_s, u"Lena"_s}});
    // The indices below rely on Mia, saved a second later, coming first in persons().
    world.clock().advance(1s);
    db.savePerson({{u"name"_s, u"Mia"_s}});
    const Rows persons = db.persons();
    const QString mia = persons.at(0).value(u"id"_s).toString();
    const QString lena = persons.at(1).value(u"id"_s).toString();
    // Kept to compare after the restore. The clock moves on in between, so a time written anew by
    // the deletion or the restore would show.
    const QString miaUpdated = persons.at(0).value(u"updated_at"_s).toString();
    const QString category = db.table(u"rating_categories"_s).first().value(u"id"_s).toString();
    // A rating and a goal hang on Lena, so that the purge below has both kinds of dependent
    // entries to deal with.
    db.saveRating(lena, category, 7);
    db.addFlirtdex(GoalDraft{.title = u"Kino"_s, .personId = lena});
    world.clock().advance(1s);
    db.softDeletePerson(mia);
    world.clock().advance(1s);
    db.softDeletePerson(lena);

    TrashPageState trash(db);
    QAbstractItemModelTester tester(trash.persons(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    trash.setActive(true);
    ASSERT_EQ(trash.persons()->count(), 2);
    const QModelIndex first = trash.persons()->index(0);
    // Lena was deleted a second after Mia and therefore comes first: the trash lists the latest
    // deletion on top.
    EXPECT_EQ(first.data(trash.persons()->role(u"title")).toString(), u"Lena"_s);
    EXPECT_EQ(first.data(trash.persons()->role(u"deletedText")).toString(), u"Gelöscht: 2024-05-01"_s);

    trash.restore(mia);
    EXPECT_EQ(trash.persons()->count(), 1);
    ASSERT_TRUE(db.personById(mia).has_value());
    EXPECT_EQ(db.personById(mia)->value(u"updated_at"_s).toString(), miaUpdated);

    trash.purge(lena);
    EXPECT_EQ(trash.persons()->count(), 0);
    // The query also counts persons in the trash, so 1 means that only the restored Mia is left in
    // the table.
    EXPECT_EQ(test::count(db, "SELECT count(*) FROM persons"), 1);
    EXPECT_EQ(test::count(db, "SELECT count(*) FROM ratings"), 0);
    // The purge treats the two entries differently: the rating is gone, while the goal stays and
    // only loses its person.
    EXPECT_EQ(test::count(db, "SELECT count(*) FROM flirtdex_entries WHERE person_id IS NULL"), 1);
}

} // namespace
} // namespace flirtdex
