/*
 * Tests the state behind the main window: the chosen and the shown page, search, palette, demo
 * mode, the start sequence and the lock. Each test builds a shell on the fixture's opened store,
 * drives it through method calls and watches the signals and stored settings. The start sequence
 * advances through the event loop and stops where it needs an answer, so the tests process events
 * and then answer for the user. Settings that the start depends on are stored before start() is
 * called. The store's clock is moved by hand, so idle times need no real waiting.
 */
#include "shell/app_shell_state.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "controls/flirtdex_app.h"
#include "support/world.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class AppShellStateTest : public ::testing::Test {
protected:
    // The app object is registered globally because the start applies the stored theme to it,
    // which a test below reads back.
    AppShellStateTest()
    {
        FlirtdexApp::setInstance(&app);
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
    }
    // Clears the global pointer before the members are destroyed, so it never refers to a dead
    // app.
    ~AppShellStateTest() override { FlirtdexApp::setInstance(nullptr); }

    // Starts the sequence and collects the steps until it waits or ends.
    QStringList startAndCollect(AppShellState& shell)
    {
        // Emptied so that a second call within one test collects only its own steps.
        steps.clear();
        // Connected before start(), or steps that begin at once would be missed.
        QObject::connect(&shell, &AppShellState::stepStarted, &shell, [this](const QString& s) { steps << s; });
        shell.start();
        // Twenty rounds of the event loop carry the sequence to its next question. Nothing here
        // waits for time to pass, so a test that needs the end of the sequence waits for
        // startFinished instead.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        return steps;
    }

    QStringList steps;
    test::World world;
    FlirtdexApp app{nullptr};
};

// A page shows once it is built; until then the page before stays. A page
// built earlier shows at once, and a page built after the user moved on
// does not take the screen.
TEST_F(AppShellStateTest, TheShownPageFollowsTheChosenOneOnceItIsBuilt)
{
    AppShellState shell(world.db());
    QSignalSpy shown(&shell, &AppShellState::shownPageChanged);
    shell.pageBuilt(Page::Dashboard);
    EXPECT_EQ(shell.shownPage(), Page::Dashboard);

    shell.setPage(Page::Settings);
    EXPECT_EQ(shell.shownPage(), Page::Dashboard) << "not built yet";
    shell.setPage(Page::Timeline);
    // Settings is built, but Timeline has been chosen since, so the screen must not change. The
    // page is still remembered as built, which the later switch relies on.
    shell.pageBuilt(Page::Settings);
    EXPECT_EQ(shell.shownPage(), Page::Dashboard) << "the user has moved on";
    shell.pageBuilt(Page::Timeline);
    EXPECT_EQ(shell.shownPage(), Page::Timeline);

    shell.setPage(Page::Settings);
    EXPECT_EQ(shell.shownPage(), Page::Settings) << "built before";
    shell.setPage(Page::Dashboard);
    EXPECT_EQ(shell.shownPage(), Page::Dashboard);
    // Timeline, Settings, Dashboard. Building the Dashboard at the beginning is no change, since
    // it was already the shown page.
    EXPECT_EQ(shown.count(), 3);
}

TEST_F(AppShellStateTest, TypingShowsThePeoplePageWithTheTextAsTyped)
{
    AppShellState shell(world.db());
    // The leading space must survive, because the text is kept as typed and not trimmed.
    shell.handleSearch(u" a"_s);
    EXPECT_EQ(shell.page(), Page::People);
    EXPECT_EQ(shell.query(), u" a"_s);
    shell.setPage(Page::Dashboard);
    // Clearing the search also leads to the people page, even from another page.
    shell.handleSearch(QString());
    EXPECT_EQ(shell.page(), Page::People);
    EXPECT_EQ(shell.query(), QString());
}

// A tapped hit opens its person on top, or its goal on the goals page (the
// pages on top closing, the search text kept); a hit with neither does nothing.
TEST_F(AppShellStateTest, ASearchHitOpensItsPersonOrItsGoal)
{
    AppShellState shell(world.db());
    QSignalSpy overlays(&shell, &AppShellState::overlayRequested);
    QSignalSpy closed(&shell, &AppShellState::overlaysCloseRequested);
    QSignalSpy goals(&shell, &AppShellState::goalFocusRequested);
    shell.handleSearch(u"tanz"_s);

    shell.openSearchHit(u"p1"_s, QString());
    ASSERT_EQ(overlays.count(), 1);
    EXPECT_EQ(overlays.first().at(0).toString(), u"PersonDetail.qml"_s);
    // The person's id is passed to the page as a named property.
    EXPECT_EQ(overlays.first().at(1).toMap(), (QVariantMap{{u"personId"_s, u"p1"_s}}));
    EXPECT_EQ(shell.page(), Page::People);

    shell.openSearchHit(QString(), u"g1"_s);
    // The goal opens no page on top: it closes those that are open and asks for the focus on its
    // own page.
    EXPECT_EQ(overlays.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(goals.count(), 1);
    EXPECT_EQ(shell.page(), Page::Flirtdex);
    EXPECT_EQ(shell.query(), u"tanz"_s);
    // Reading hands the goal over and clears it, so returning to the goals page later does not
    // focus it again.
    EXPECT_EQ(shell.takeGoalFocus(), u"g1"_s);
    EXPECT_EQ(shell.takeGoalFocus(), QString()) << "taken once";

    shell.openSearchHit(QString(), QString());
    EXPECT_EQ(overlays.count(), 1);
    EXPECT_EQ(goals.count(), 1);
}

// The two commands switch a stored flag and are answered with a message. They must neither change
// the page nor remain as search text.
TEST_F(AppShellStateTest, StoreTestModeCommandsAreNotSearches)
{
    AppShellState shell(world.db());
    QSignalSpy message(&shell, &AppShellState::message);
    QSignalSpy cleared(&shell, &AppShellState::clearSearch);
    // The trailing space does not keep the command from being recognised.
    shell.handleSearch(u"#FreeShopNow "_s);
    EXPECT_TRUE(world.db().flag(keys::storeCheatEnabled));
    EXPECT_EQ(shell.page(), Page::Dashboard);
    EXPECT_EQ(shell.query(), QString());
    EXPECT_EQ(cleared.count(), 1);
    ASSERT_EQ(message.count(), 1);
    // takeFirst() removes the message, so the next one is again at index 0.
    EXPECT_EQ(message.takeFirst().at(0).toString(), u"Testmodus aktiv: Store-Items sind temporär kostenlos."_s);
    shell.handleSearch(u"#closetheshopnow"_s);
    EXPECT_FALSE(world.db().flag(keys::storeCheatEnabled));
    EXPECT_EQ(message.takeFirst().at(0).toString(),
              u"Testmodus beendet: ursprünglicher Store-Besitz wurde wiederhergestellt."_s);
    EXPECT_EQ(shell.page(), Page::Dashboard);
}

TEST_F(AppShellStateTest, ANewPersonIsSavedWithTheEditorsValues)
{
    AppShellState shell(world.db());
    // The map uses the column names of the person. Fields left empty in the editor arrive as null
    // values and must be stored as null, not as empty text.
    shell.addPerson({{u"name"_s, u"Mia"_s}, {u"status_id"_s, QVariant()}, {u"location"_s, u"Köln"_s},
                     {u"notes"_s, QVariant()}, {u"contact_ended"_s, 0}});
    const Rows persons = world.db().persons();
    ASSERT_EQ(persons.size(), 1);
    EXPECT_EQ(persons.first().value(u"name"_s), u"Mia"_s);
    EXPECT_EQ(persons.first().value(u"location"_s), u"Köln"_s);
    EXPECT_TRUE(persons.first().value(u"notes"_s).isNull());
}

TEST_F(AppShellStateTest, PaletteEntriesCarryOutTheirActions)
{
    AppShellState shell(world.db());
    QSignalSpy person(&shell, &AppShellState::personDialogRequested);
    // The entries that show a page close the pages on top first, so that
    // the page is seen; the page is not shown yet when they are asked to.
    QList<Page> pageOnClosing;
    QObject::connect(&shell, &AppShellState::overlaysCloseRequested, &shell,
                     [&] { pageOnClosing << shell.page(); });
    const QStringList keys{u"person"_s, u"flirtdex"_s, u"backup"_s, u"privacy"_s, u"settings"_s};
    // No lock is set here, so the palette has no entry for it; the lock test below covers the
    // longer list.
    ASSERT_EQ(shell.paletteEntries().size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(shell.paletteEntries().at(i).toMap().value(u"key"_s).toString(), keys.at(i));

    shell.runPaletteAction(u"person"_s);
    EXPECT_EQ(person.count(), 1);
    shell.runPaletteAction(u"flirtdex"_s);
    EXPECT_EQ(shell.page(), Page::Flirtdex);
    shell.runPaletteAction(u"backup"_s);
    EXPECT_EQ(shell.page(), Page::Backup);
    // The action only opens the backup page. The folder may be missing or empty, but it must not
    // hold a new backup.
    EXPECT_FALSE(QDir(world.dataFolder() + u"/backups"_s).exists() &&
                 !QDir(world.dataFolder() + u"/backups"_s).isEmpty());
    // The entry toggles: the first run hides the program's name behind a neutral title, the second
    // brings it back.
    shell.runPaletteAction(u"privacy"_s);
    EXPECT_TRUE(shell.privacy());
    EXPECT_EQ(shell.title(), u"Workspace"_s);
    EXPECT_EQ(shell.shortTitle(), u"Workspace"_s);
    shell.runPaletteAction(u"privacy"_s);
    EXPECT_EQ(shell.title(), u"Kavalor Flirtdex · v0.9.3"_s);
    EXPECT_EQ(shell.shortTitle(), u"Kavalor Flirtdex"_s);
    shell.runPaletteAction(u"settings"_s);
    EXPECT_EQ(shell.page(), Page::Settings);
    // An unknown key is ignored, and the page stays as it was.
    shell.runPaletteAction(u"unknown"_s);
    EXPECT_EQ(shell.page(), Page::Settings);
    // One entry for each action that shows a page, holding the page from before: Dashboard before
    // flirtdex, Flirtdex before backup, Backup before settings. The person, privacy and unknown
    // actions close nothing.
    EXPECT_EQ(pageOnClosing, (QList<Page>{Page::Dashboard, Page::Flirtdex, Page::Backup}));
}

// The list needs no shell, as it is static. Size, both ends and the order in between are pinned by
// a few samples.
TEST_F(AppShellStateTest, TenPagesInNavigationOrder)
{
    const QVariantList pages = AppShellState::pages();
    ASSERT_EQ(pages.size(), 10);
    EXPECT_EQ(pages.at(0).toMap().value(u"title"_s), u"Dashboard"_s);
    EXPECT_EQ(pages.at(8).toMap().value(u"title"_s), u"Backup & Daten"_s);
    EXPECT_EQ(pages.at(9).toMap().value(u"icon"_s), u"settings_outlined"_s);
}

TEST_F(AppShellStateTest, DemoSwitchChangesTheHeadingAfterTheStoreSwitched)
{
    AppShellState shell(world.db());
    EXPECT_EQ(shell.navigationHeading(), u"FLIRTDEX"_s);
    shell.setDemoMode(true);
    // The store has switched by the time setDemoMode() returns, so the heading read next already
    // fits the data.
    EXPECT_TRUE(world.db().demoMode());
    EXPECT_EQ(shell.navigationHeading(), u"DEMO FLIRTDEX"_s);
    shell.setDemoMode(false);
    EXPECT_EQ(shell.navigationHeading(), u"FLIRTDEX"_s);
}

TEST_F(AppShellStateTest, HeadingFollowsTheStoreWhoeverSwitches)
{
    AppShellState shell(world.db());
    QSignalSpy changed(&shell, &AppShellState::demoChanged);
    // The switch bypasses the shell, which has to learn of it from the store and signal exactly
    // once.
    world.db().useDemoMode(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(shell.demo());
    EXPECT_EQ(shell.navigationHeading(), u"DEMO FLIRTDEX"_s);
}

TEST_F(AppShellStateTest, FirstStartAppliesTheThemeAndWaitsForTheWelcome)
{
    // Stored before the shell starts, because the theme is the first step of the sequence.
    world.db().setSetting(config::themeMode.key, u"light"_s);
    AppShellState shell(world.db());
    QSignalSpy welcome(shell.startSequence(), &AppStartSequence::welcomeRequested);
    const QStringList started = startAndCollect(shell);
    // The unlock and notice steps are started even with no PIN and nothing to tell; they pass
    // without a question. The welcome is the first step to wait.
    EXPECT_EQ(started, (QStringList{u"theme"_s, u"unlock"_s, u"notice"_s, u"welcome"_s}));
    EXPECT_EQ(app.themeMode(), u"light"_s);
    EXPECT_EQ(welcome.count(), 1);
    EXPECT_TRUE(shell.starting());

    QSignalSpy finished(&shell, &AppShellState::startFinished);
    QSignalSpy update(shell.startSequence(), &AppStartSequence::startupUpdateCheck);
    // Accepting the welcome leads to the people page, stores that it was answered and lets the
    // remaining steps run.
    shell.startSequence()->welcomeAnswered(true);
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_TRUE(finished.first().at(0).toBool());
    // No old goals: the migration marks itself done; the update check is asked for.
    EXPECT_TRUE(world.db().flag(keys::flirtdexProgressMigrationDone));
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(shell.page(), Page::People);
    EXPECT_TRUE(world.db().flag(keys::onboardingComplete));
}

TEST_F(AppShellStateTest, AnsweredWelcomeIsNotShownAgainAndLaterKeepsTheDashboard)
{
    {
        // The inner scope ends the first shell before the second starts on the same store, like a
        // restart of the program.
        AppShellState shell(world.db());
        startAndCollect(shell);
        // Declining also counts as an answer: it is stored, but the page stays at the Dashboard.
        shell.startSequence()->welcomeAnswered(false);
        EXPECT_EQ(shell.page(), Page::Dashboard);
    }
    AppShellState again(world.db());
    QSignalSpy welcome(again.startSequence(), &AppStartSequence::welcomeRequested);
    QSignalSpy finished(&again, &AppShellState::startFinished);
    again.start();
    ASSERT_TRUE(finished.wait(2000));
    // The second start finished by itself, so it had nothing to ask.
    EXPECT_EQ(welcome.count(), 0);
}

TEST_F(AppShellStateTest, APinLocksTheWindowBeforeAnythingElse)
{
    // Salt and hash together make a lock count as set. No PIN is entered here, since the test
    // reports the unlocking itself.
    world.db().setSetting(keys::pinSalt, u"AAAAAAAAAAAAAAAAAAAAAA=="_s);
    world.db().setSetting(keys::pinHash, u"x"_s);
    AppShellState shell(world.db());
    QSignalSpy prompt(shell.startSequence(), &AppStartSequence::pinPromptRequested);
    QSignalSpy welcome(shell.startSequence(), &AppStartSequence::welcomeRequested);
    shell.start();
    // Decided before the first frame, not when the sequence reaches the step.
    EXPECT_TRUE(shell.locked());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(prompt.count(), 1);
    // The welcome has to wait behind the lock, however many events are processed.
    EXPECT_EQ(welcome.count(), 0);
    // Does two things: it lifts the lock and lets the sequence continue to the welcome.
    shell.startSequence()->unlocked();
    EXPECT_FALSE(shell.locked());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(welcome.count(), 1);
}

// A file from a newer program is named as such once unlocked, before the
// welcome; the sequence goes on when the notice is closed.
TEST_F(AppShellStateTest, AFileFromANewerProgramIsNamedBeforeTheWelcome)
{
    // Raises the file's schema number far above what this program knows, which makes the store
    // provide its notice about a newer file.
    sql::exec(world.db().db(), "PRAGMA user_version = 99");
    AppShellState shell(world.db());
    QSignalSpy notice(shell.startSequence(), &AppStartSequence::noticeRequested);
    QSignalSpy welcome(shell.startSequence(), &AppStartSequence::welcomeRequested);
    EXPECT_EQ(startAndCollect(shell), (QStringList{u"theme"_s, u"unlock"_s, u"notice"_s}));
    ASSERT_EQ(notice.count(), 1);
    // The notice is sent as a list of texts, here with the store's own sentence as its single
    // entry.
    EXPECT_EQ(notice.first().at(0).toStringList(), QStringList{world.db().newerSchemaNotice()});
    EXPECT_EQ(welcome.count(), 0);
    shell.startSequence()->noticeAnswered();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(welcome.count(), 1);
}

// Locking again after the start: only while a lock is set, once, and the
// palette offers it only then.
TEST_F(AppShellStateTest, LockNowHidesTheWindowOnlyWhileALockIsSet)
{
    // With the welcome already answered and no lock set, the sequence runs to its end without a
    // question.
    world.db().setSetting(keys::onboardingComplete, keys::flagTrue);
    AppShellState shell(world.db());
    QSignalSpy requested(&shell, &AppShellState::lockRequested);
    QSignalSpy finished(&shell, &AppShellState::startFinished);
    shell.start();
    ASSERT_TRUE(finished.wait(20000));
    // Asks for the entries anew on every call, since the list changes as the lock is set.
    const auto keysOfPalette = [&] {
        QStringList keys;
        for (const QVariant& entry : shell.paletteEntries())
            keys << entry.toMap().value(u"key"_s).toString();
        return keys;
    };
    shell.lockNow();
    EXPECT_FALSE(shell.locked()) << "no PIN would open it";
    EXPECT_FALSE(keysOfPalette().contains(u"lock"_s));

    // Set while the shell is running: canLock() and the palette must follow the stored values, not
    // a state remembered from the start.
    world.db().setSetting(keys::pinSalt, u"AAAAAAAAAAAAAAAAAAAAAA=="_s);
    world.db().setSetting(keys::pinHash, u"x"_s);
    EXPECT_TRUE(shell.canLock());
    EXPECT_EQ(keysOfPalette(),
              (QStringList{u"person"_s, u"flirtdex"_s, u"backup"_s, u"privacy"_s, u"lock"_s, u"settings"_s}));
    shell.runPaletteAction(u"lock"_s);
    EXPECT_TRUE(shell.locked());
    // Locking a locked window must not ask for the lock again, so the request count stays at one.
    shell.lockNow();
    EXPECT_EQ(requested.count(), 1);
    shell.startSequence()->unlocked();
    EXPECT_FALSE(shell.locked());

    // Removing the hash alone is enough; the salt left behind does not count as a lock.
    world.db().deleteSetting(keys::pinHash);
    EXPECT_FALSE(shell.canLock());
    shell.lockNow();
    EXPECT_FALSE(shell.locked());
}

// Stored settings on one side and the expected lock for each of the three triggers on the other:
// idle time, minimizing and the system's screen lock.
struct AutoLockCase {
    const char* name;
    QString idleMinutes, onMinimize, onScreenLock;  // empty: not stored
    bool lockedAfter15Minutes, lockedOnMinimize, lockedOnScreenLock;
};

class AutoLockTest : public AppShellStateTest, public ::testing::WithParamInterface<AutoLockCase> {};

// The automatic lock by its settings, with the store's clock moved by hand.
TEST_P(AutoLockTest, LocksAsItsSettingsSay)
{
    const AutoLockCase& c = GetParam();
    world.db().setSetting(keys::onboardingComplete, keys::flagTrue);
    for (const auto& [key, value] : {std::pair{config::lockIdleMinutes.key, c.idleMinutes},
                                     {config::lockOnMinimize.key, c.onMinimize}, {config::lockOnScreenLock.key, c.onScreenLock}}) {
        // An empty value is not stored, so that the row tests the default of the setting.
        if (!value.isEmpty())
            world.db().setSetting(key, value);
    }
    AppShellState shell(world.db());
    QSignalSpy finished(&shell, &AppShellState::startFinished);
    shell.start();
    ASSERT_TRUE(finished.wait(20000));
    AutoLock& autoLock = shell.autoLock();

    // Without a lock nothing locks.
    world.clock().advance(std::chrono::hours(2));
    autoLock.checkIdle();
    autoLock.minimized();
    autoLock.screenLocked();
    EXPECT_FALSE(shell.locked());

    world.db().setSetting(keys::pinSalt, u"AAAAAAAAAAAAAAAAAAAAAA=="_s);
    world.db().setSetting(keys::pinHash, u"x"_s);
    // More than two hours have passed since the start, but only 14 minutes since the lock was set,
    // which is below the 15 of the default.
    world.clock().advance(std::chrono::minutes(14));
    autoLock.checkIdle();
    EXPECT_FALSE(shell.locked()) << "the idle time counts from when the lock was set";
    autoLock.noteInput();
    // One second short of 15 minutes since the last input; the next step reaches the limit
    // exactly, where the lock must already take effect.
    world.clock().advance(std::chrono::minutes(14) + std::chrono::seconds(59));
    autoLock.checkIdle();
    EXPECT_FALSE(shell.locked()) << "input started the idle time again";
    world.clock().advance(std::chrono::seconds(1));
    autoLock.checkIdle();
    EXPECT_EQ(shell.locked(), c.lockedAfter15Minutes);
    // Called for every row, locked or not, so the next part starts from an open window.
    shell.unlock();

    // Below 15 minutes again for the rows with the default. The row with 30 minutes would not be
    // due even if counted from the last input: 15 + 14 = 29.
    world.clock().advance(std::chrono::minutes(14));
    autoLock.checkIdle();
    EXPECT_FALSE(shell.locked()) << "unlocking started the idle time again";
    autoLock.minimized();
    EXPECT_EQ(shell.locked(), c.lockedOnMinimize);
    // Opened again so that the screen lock is judged on its own and not by a lock left from
    // minimizing.
    shell.unlock();
    autoLock.screenLocked();
    EXPECT_EQ(shell.locked(), c.lockedOnScreenLock);
}

// "0" switches the idle lock off. "7" is not an accepted number of minutes and falls back to the
// default, so that row locks after 15 minutes.
INSTANTIATE_TEST_SUITE_P(
    Settings, AutoLockTest,
    ::testing::Values(AutoLockCase{"Defaults", {}, {}, {}, true, false, true},
                      AutoLockCase{"AllOff", u"0"_s, u"false"_s, u"false"_s, false, false, false},
                      AutoLockCase{"LongerIdleAndMinimize", u"30"_s, u"true"_s, u"true"_s, false, true, true},
                      AutoLockCase{"UnknownMinutesAreTheDefault", u"7"_s, u"true"_s, u"false"_s, true, true, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AppShellStateTest, AutomaticBackupsWriteOneFileAtStartOnlyWhenSwitchedOn)
{
    world.db().setSetting(keys::onboardingComplete, keys::flagTrue);
    // Off comes first: its pass must leave no file, so the single file counted in the second pass
    // can only come from that start.
    for (const bool on : {false, true}) {
        world.db().setSetting(config::automaticBackups.key, on ? keys::flagTrue : keys::flagFalse);
        AppShellState shell(world.db());
        QSignalSpy finished(&shell, &AppShellState::startFinished);
        shell.start();
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_TRUE(finished.first().at(0).toBool());
        // Counts only the automatic backups by their name pattern. A missing folder gives an empty
        // list.
        const QStringList files = QDir(world.dataFolder() + u"/backups"_s).entryList({u"auto_*.kfxbackup"_s});
        EXPECT_EQ(files.size(), on ? 1 : 0);
    }
}

TEST_F(AppShellStateTest, TheChangeCounterRaisesTheRevision)
{
    AppShellState shell(world.db());
    shell.start();
    // Lets the start settle first, so that changes of its own do not count as the one tested here.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const int before = shell.revision();
    world.db().setSetting(u"app_language"_s, u"de"_s);
    // The store's change reaches the shell through the event loop, so the revision is read only
    // after one round of events.
    QCoreApplication::processEvents();
    EXPECT_GT(shell.revision(), before);
}

} // namespace
} // namespace flirtdex
