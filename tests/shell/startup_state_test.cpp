#include "core/app_security.h"
#include "data/store/settings_keys.h"
#include "controls/flirtdex_app.h"
#include "shell/startup_state.h"
#include "support/window/answering_dialogs.h"
#include "support/world.h"

#include <QDir>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// A start on a world whose stored language is Italian, opened afresh.
struct ItalianStart {
    explicit ItalianStart(int minimumMs)
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        world.db().setSetting(config::appLanguage.key, u"it"_s);
        world.reopen();
        startup = std::make_unique<StartupState>(world.db(), app, minimumMs);
    }

    test::World world;
    FlirtdexApp app{nullptr};
    std::unique_ptr<StartupState> startup;
};

TEST(StartupState, ReadyAfterOpeningAndTheMinimumWaitWithTheStoredLanguage)
{
    ItalianStart start(300);
    StartupState& startup = *start.startup;
    const FlirtdexApp& app = start.app;
    QSignalSpy ready(&startup, &StartupState::readyChanged);
    QElapsedTimer timer;
    timer.start();
    startup.start();
    startup.beginCounting();
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_TRUE(startup.ready());
    EXPECT_EQ(app.language(), u"it"_s);
    EXPECT_EQ(app.accent().rgba(), Theme::defaultAccent);
}

// The window builds the application while the start-up screen still shows;
// the stored language is applied only when the start-up is ready.
TEST(StartupState, OpenedBeforeTheMinimumWaitEndsWithTheLanguageStillGerman)
{
    ItalianStart start(60000);
    StartupState& startup = *start.startup;
    const FlirtdexApp& app = start.app;
    QSignalSpy opened(&startup, &StartupState::openedChanged);
    startup.start();
    ASSERT_TRUE(opened.wait(10000));
    EXPECT_TRUE(startup.opened());
    EXPECT_FALSE(startup.ready());
    EXPECT_EQ(app.language(), u"de"_s);
}

// The minimum wait counts from the start-up screen's first frame: time spent
// before it (loading the window) does not shorten what the user sees.
TEST(StartupState, TheMinimumWaitCountsFromTheFirstFrame)
{
    ItalianStart start(300);
    StartupState& startup = *start.startup;
    QSignalSpy opened(&startup, &StartupState::openedChanged);
    startup.start();
    ASSERT_TRUE(opened.wait(10000));
    QTest::qWait(400);
    EXPECT_FALSE(startup.counting());
    EXPECT_FALSE(startup.ready());

    QSignalSpy ready(&startup, &StartupState::readyChanged);
    QElapsedTimer timer;
    timer.start();
    startup.beginCounting();
    EXPECT_TRUE(startup.counting());
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_GE(timer.elapsed(), 300);
}

TEST(StartupState, AStoreThatCannotOpenShowsTheReasonAndStaysNotReady)
{
    test::World world;
    // The data folder's name taken by a file: nothing can be created there.
    test::writeFile(world.programFolder() + u"/portable_data"_s, "x");
    FlirtdexApp app{nullptr};
    StartupState startup(world.db(), app, 0);
    QSignalSpy error(&startup, &StartupState::errorChanged);
    startup.start();
    ASSERT_TRUE(error.wait(10000));
    EXPECT_TRUE(startup.failed());
    EXPECT_TRUE(startup.errorText().startsWith(u"Der Datenordner „"_s));
    QCoreApplication::processEvents();
    EXPECT_FALSE(startup.ready());
    EXPECT_FALSE(startup.opened());
}

// A file that is no database: one German sentence, the library's own words apart.
TEST(StartupState, AFileThatIsNoDatabaseGivesOneSentenceAndTheCauseApart)
{
    test::World world;
    test::writeFile(world.db().databasePath(), QByteArray(4096, 'x'));
    FlirtdexApp app{nullptr};
    StartupState startup(world.db(), app, 0);
    QSignalSpy error(&startup, &StartupState::errorChanged);
    startup.start();
    ASSERT_TRUE(error.wait(10000));
    EXPECT_EQ(startup.errorText(),
              u"Die Datenbank „"_s + world.db().databasePath() + u"“ konnte nicht geöffnet werden."_s);
    EXPECT_EQ(startup.errorDetail(), u"file is not a database"_s);
}

// A damaged database can be replaced from the start-up screen: the chosen
// backup is checked first, the damaged file is kept aside, and the start goes
// on with the restored world. A cancelled choice or a bad file changes nothing.
TEST(StartupState, ADamagedDatabaseIsReplacedByAChosenBackup)
{
    test::World earlier;
    earlier.db().savePerson({{u"name"_s, u"Mia"_s}});
    const QString backup = earlier.db().exportBackup();
    test::World world;
    test::writeFile(world.db().databasePath(), QByteArray(4096, 'x'));
    const QString notABackup = world.dataFolder() + u"/kein.kfxbackup"_s;
    test::writeFile(notABackup, "PK nothing");
    test::AnsweringDialogs dialogs;
    FileDialogs::setInstance(&dialogs);
    FlirtdexApp app{nullptr};
    StartupState startup(world.db(), app, 0);
    QSignalSpy error(&startup, &StartupState::errorChanged);
    startup.start();
    ASSERT_TRUE(error.wait(10000));
    EXPECT_TRUE(startup.canRestore());
    const auto asideFiles = [&] { return QDir(world.dataFolder()).entryList({u"*_beschaedigt_*"_s}); };

    startup.restoreBackup();  // cancelled
    ASSERT_TRUE(QTest::qWaitFor([&] { return !startup.restoring(); }, 10000));
    EXPECT_TRUE(startup.canRestore());

    dialogs.answer = notABackup;
    startup.restoreBackup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !startup.restoring(); }, 10000));
    EXPECT_TRUE(startup.errorText().startsWith(u"Diese Backup-Datei ist nicht gültig: "_s)) << startup.errorText().toStdString();
    EXPECT_TRUE(startup.canRestore());
    EXPECT_TRUE(asideFiles().isEmpty());

    dialogs.answer = backup;
    QSignalSpy ready(&startup, &StartupState::readyChanged);
    startup.beginCounting();
    startup.restoreBackup();
    ASSERT_TRUE(ready.wait(20000));
    EXPECT_TRUE(startup.ready());
    EXPECT_FALSE(startup.failed());
    EXPECT_EQ(dialogs.filters, QStringList{u"Kavalor Flirtdex Backup (*.kfxbackup)"_s});
    ASSERT_EQ(world.db().persons().size(), 1);
    EXPECT_EQ(world.db().persons().first().value(u"name"_s).toString(), u"Mia"_s);
    ASSERT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(world.db().damagedFileAside(), world.dataFolder() + u'/' + asideFiles().first());
    EXPECT_EQ(QFile(world.db().damagedFileAside()).size(), 4096);
    FileDialogs::setInstance(nullptr);
}

// An encrypted world opens only after its secret: nothing is read before,
// a wrong secret says so and the right one (or the recovery code) opens it.
TEST(StartupState, AnEncryptedWorldWaitsForItsSecret)
{
    test::World world;
    world.db().savePerson({{u"name"_s, u"Anna"_s}});
    const QString code = AppSecurity::configurePinNow(world.db(), u"Kiwi-93"_s);
    for (const bool withCode : {false, true}) {
        world.reopen();
        FlirtdexApp app{nullptr};
        StartupState startup(world.db(), app, 0);
        QSignalSpy lockChanges(&startup, &StartupState::lockedChanged);
        startup.start();
        startup.beginCounting();
        EXPECT_TRUE(startup.locked());
        EXPECT_FALSE(world.db().isOpen());

        startup.unlock(u"Kiwi-94"_s, withCode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !startup.unlocking(); }, 20000));
        EXPECT_EQ(startup.unlockError(),
                  withCode ? u"Der Wiederherstellungscode ist nicht korrekt."_s : u"PIN ist nicht korrekt."_s);
        EXPECT_TRUE(startup.locked());
        EXPECT_FALSE(world.db().isOpen());

        startup.unlock(withCode ? code : u"Kiwi-93"_s, withCode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return startup.ready() || startup.failed(); }, 20000));
        EXPECT_TRUE(startup.ready()) << startup.errorText().toStdString();
        EXPECT_FALSE(startup.locked());
        EXPECT_TRUE(startup.unlockError().isEmpty());
        EXPECT_EQ(world.db().table(u"persons"_s).size(), 1);
        EXPECT_GE(lockChanges.count(), 4);
    }
}

// Wrong secrets at the start count as at every other prompt: after five the
// next try waits, also for the recovery code, and the right one is not tried.
TEST(StartupState, WrongSecretsAtTheStartMakeTheNextTryWait)
{
    test::World world;
    (void)AppSecurity::configurePinNow(world.db(), u"Kiwi-93"_s);
    world.reopen();
    FlirtdexApp app{nullptr};
    StartupState startup(world.db(), app, 0);
    startup.start();
    for (int i = 0; i < 5; ++i) {
        startup.unlock(u"Kiwi-94"_s, i % 2 == 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !startup.unlocking(); }, 20000));
    }
    startup.unlock(u"Kiwi-93"_s, false);
    EXPECT_FALSE(startup.unlocking());
    EXPECT_EQ(startup.unlockError(), u"Zu viele Fehlversuche. Nächster Versuch in 0:30."_s);
    EXPECT_TRUE(startup.locked());
    world.clock().advance(std::chrono::seconds{30});
    startup.unlock(u"Kiwi-93"_s, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !startup.unlocking(); }, 20000));
    EXPECT_FALSE(startup.locked()) << startup.unlockError().toStdString();
}

TEST(StartupState, MessagesRotateAndWrapAround)
{
    test::World world;
    FlirtdexApp app{nullptr};
    StartupState startup(world.db(), app);
    EXPECT_EQ(startup.message(), u"Leute werden zurechtgeschoben …"_s);
    for (int i = 0; i < 5; ++i)
        startup.nextMessage();
    EXPECT_EQ(startup.message(), u"Sterne werden poliert und in Position gebracht …"_s);
    startup.nextMessage();
    EXPECT_EQ(startup.messageIndex(), 0);
}

} // namespace
} // namespace flirtdex
