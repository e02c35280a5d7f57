// The real window, loaded offscreen and driven with keys and clicks.
#include "core/app_security.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "l10n/localized_text.h"
#include "screens/dashboard/dashboard_state.h"
#include "shell/app_shell_state.h"
#include "support/animation_clock.h"
#include "support/window/ui_window.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

using test::Window;

// The worn emblem is drawn at 30 pixels and leaves the title bar its height,
// whatever the size of its picture.
TEST_F(Window, TheWornEmblemKeepsItsSizeInTheTitleBar)
{
    for (const QString& name : {u"Anna"_s, u"Berta"_s, u"Clara"_s, u"Dora"_s})
        world.db().savePerson({{u"name"_s, name}});  // points for the emblem
    const QString emblem = u"spark_crown"_s;
    world.db().buyEmblem(emblem);
    world.db().equipEmblem(emblem);
    load();
    QQuickItem* picture = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        picture = item("rewardEmblem");
        return picture && picture->isVisible() && picture->property("status").toInt() == 1;  // Image.Ready
    }, 3000));
    EXPECT_DOUBLE_EQ(picture->height(), 30);
    EXPECT_DOUBLE_EQ(picture->width(), 30);
    EXPECT_DOUBLE_EQ(item("titleBar")->height(), 64);
}

// A narrow window drops the version from the title before it cuts the name.
TEST_F(Window, TheTitleKeepsTheNameReadableAt700Pixels)
{
    load();
    QQuickItem* title = item("windowTitle");
    ASSERT_NE(title, nullptr);
    for (const auto& [width, text] : {std::pair{1280, u"Kavalor Flirtdex · v0.9.3"_s}, std::pair{700, u"Kavalor Flirtdex"_s}}) {
        window->resize(width, 800);
        EXPECT_TRUE(QTest::qWaitFor([&] { return title->property("text").toString() == text; }, 1000))
            << width << ": " << title->property("text").toString().toStdString();
        EXPECT_FALSE(title->property("truncated").toBool()) << width;
    }
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(title->property("text").toString(), u"Workspace"_s);
    EXPECT_FALSE(title->property("truncated").toBool());
}

TEST_F(Window, ShortcutsOpenThePaletteAndTogglePrivacyMode)
{
    load();
    EXPECT_EQ(engine->singletonInstance<FlirtdexApp*>(qmlTypeId("Flirtdex", 1, 0, "FlirtdexApp")), &app);
    EXPECT_EQ(item("windowTitle")->property("text").toString(), u"Kavalor Flirtdex · v0.9.3"_s);
    // The shell is built in slices; still only the current page shows.
    EXPECT_TRUE(item("page.dashboard")->isVisible());
    EXPECT_FALSE(item("page.people")->isVisible());
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shell->property("privacy").toBool());
    EXPECT_EQ(item("windowTitle")->property("text").toString(), u"Workspace"_s);
    EXPECT_EQ(window->title(), u"Workspace"_s);
    // The dashboard follows privacy mode at once.
    EXPECT_EQ(inPage(Page::Dashboard, "pageTitle")->property("text").toString(), u"Willkommen"_s);
    EXPECT_FALSE(pageItem(Page::People)) << "a page is built on its first visit";

    key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("commandPalette"); }, 2000));
    // The palette answers the keyboard: the first entry is current, Down and
    // Enter choose "Flirtdex öffnen".
    idle();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("commandPalette"); }, 2000));
    EXPECT_EQ(shell->property("page").value<Page>(), Page::Flirtdex);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("page.flirtdex")->isVisible(); }, 2000));
    EXPECT_FALSE(item("page.dashboard")->isVisible());
}

// A palette entry chosen on a page shown on top (a timeline entry) closes
// that page, so the page the entry shows is seen.
TEST_F(Window, APaletteEntryChosenOnAPageOnTopShowsItsPage)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    const QString mia = world.db().persons().first().value(u"id"_s).toString();
    world.db().addEvent({.personId = mia, .title = u"Kino"_s, .happenedAt = test::fixedNow()});
    load();
    auto* shellState = qobject_cast<AppShellState*>(shell);
    shellState->openOverlay(u"TimelineDetailPage.qml"_s, {{u"event"_s, world.db().events().first().toVariant()}});
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("timelineDetail.title") && !overlays->property("busy").toBool(); },
                                3000));
    EXPECT_FALSE(item("pageStack")->isVisible());

    key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("commandPalette"); }, 2000));
    click(item("palette_flirtdex"));
    EXPECT_TRUE(overlays->property("empty").toBool());
    EXPECT_EQ(shellState->page(), Page::Flirtdex);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("page.flirtdex")->isVisible() && item("pageStack")->isVisible(); },
                                3000));
}

// A page's first visit builds it in slices between frames; the page before
// stays on screen until the new one is complete. A page built before shows
// at once.
TEST_F(Window, APageIsBuiltInSlicesWhileThePageBeforeStays)
{
    load();
    QQuickItem* dashboard = item("page.dashboard");
    QQuickItem* settings = item("page.settings");
    shell->setProperty("page", QVariant::fromValue(Page::Settings));
    EXPECT_EQ(settings->property("status").toInt(), 2) << "Loader.Loading: not built in one piece";
    EXPECT_TRUE(dashboard->isVisible());
    EXPECT_FALSE(settings->isVisible());
    EXPECT_FALSE(item("addPersonButton")->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isVisible(); }, 5000));
    EXPECT_FALSE(dashboard->isVisible());
    EXPECT_TRUE(inPage(Page::Settings, "settings.theme"));

    shell->setProperty("page", QVariant::fromValue(Page::Dashboard));
    EXPECT_TRUE(dashboard->isVisible());
    EXPECT_FALSE(settings->isVisible());
}

TEST_F(Window, EnterConfirmsInASingleLineFieldButNotInTheNote)
{
    load();
    openPage(Page::People);
    click(item("addPersonButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("personEditorDialog"); }, 2000));
    idle();

    // A blank name: "Speichern" waits for it, so Enter keeps the dialog open.
    key(Qt::Key_Return);
    EXPECT_TRUE(opened("personEditorDialog"));
    EXPECT_EQ(item("nameFieldHint")->property("text").toString(), u"Bitte gib einen Namen ein."_s);

    type("Mia");
    item("notesFieldInput")->forceActiveFocus();
    type("eins");
    key(Qt::Key_Return);
    type("zwei");
    EXPECT_TRUE(opened("personEditorDialog"));
    EXPECT_EQ(item("notesField")->property("text").toString(), u"eins\nzwei"_s);

    // Keypad Enter in the single-line location field saves.
    find("locationFieldInput")->setProperty("focus", true);
    qobject_cast<QQuickItem*>(find("locationFieldInput"))->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("personEditorDialog"); }, 2000));
}

TEST_F(Window, ANarrowWindowHasADrawerThatClosesAfterAChoice)
{
    load();
    window->resize(700, 700);
    idle();
    EXPECT_FALSE(item("navigationColumn")->isVisible());
    EXPECT_DOUBLE_EQ(item("searchField")->width(), 160.0);
    click(item("menuButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("navigationDrawer"); }, 2000));
    idle();
    click(item("nav.timeline"));
    EXPECT_EQ(shell->property("page").value<Page>(), Page::Timeline);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("navigationDrawer"); }, 2000));

    window->resize(1200, 800);
    idle();
    EXPECT_TRUE(item("navigationColumn")->isVisible());
    EXPECT_DOUBLE_EQ(item("searchField")->width(), 300.0);
}

TEST_F(Window, TheRewardHeaderOpensTheStoreOnTopUntilEscape)
{
    load();
    click(item("rewardHeader"));
    QQuickItem* store = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (store = item("rewardsPage")) && store->isVisible(); }, 2000));
    EXPECT_EQ(item("overlay.title")->property("text").toString(), u"Belohnungen & Emblem-Store"_s);
    // The page covers the window, and Escape takes the user back.
    EXPECT_GE(store->width(), window->width() - 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item("overlays")->property("busy").toBool(); }, 2000));
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("overlays")->property("empty").toBool(); }, 2000)) << item("overlays")->property("depth").toInt() << " " << item("overlays")->property("busy").toBool();
    EXPECT_TRUE(pageItem(Page::Dashboard)->isVisible());
}

// Straight from a wide window to a narrow one: the page takes the whole width
// at once, with no blank strip where the navigation column was.
TEST_F(Window, ANarrowedWindowGivesThePageTheWholeWidth)
{
    load();
    QQuickItem* pages = item("pageStack");
    for (const int width : {700, 1280, 600}) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        idle();
        const QRectF area = pages->mapRectToScene(QRectF(0, 0, pages->width(), pages->height()));
        const double left = width < 760 ? 0.0 : 240.0;
        EXPECT_DOUBLE_EQ(area.left(), left);
        EXPECT_DOUBLE_EQ(area.right(), width);
        EXPECT_EQ(item("navigationColumn")->isVisible(), width >= 760);
    }
}

// A change of theme moves every themed colour of the window together over
// 200 ms, not only the window's background and the title bar.
TEST_F(Window, AThemeChangeMovesEveryColourOverTwoHundredMilliseconds)
{
    load();
    test::SteppedAnimationClock clock;
    const Theme::Scheme from = app.theme()->shown();
    const Theme::Scheme to = Theme::scheme(app.accent(), false);
    // Compared as drawn: 8 bits a channel (text items keep no more).
    const auto colourOf = [&](const char* name) { return item(name)->property("color").value<QColor>().rgba(); };
    const auto expectShown = [&](const Theme::Scheme& scheme) {
        EXPECT_EQ(window->color().rgba(), scheme.window.rgba());
        EXPECT_EQ(colourOf("titleBar"), scheme.titleBar.rgba());
        EXPECT_EQ(colourOf("windowTitle"), scheme.text.rgba());
        EXPECT_EQ(colourOf("pageTitle"), scheme.text.rgba());
        EXPECT_EQ(colourOf("pageSubtitle"), scheme.textMuted.rgba());
        EXPECT_EQ(colourOf("searchFieldBackground"), scheme.field.rgba());
        EXPECT_EQ(colourOf("navigationHeading"), scheme.navigationHeading.rgba());
    };
    app.setThemeMode(u"light"_s);
    clock.step(0);
    {
        SCOPED_TRACE("at the start");
        expectShown(from);
    }
    clock.step(Theme::transitionMs / 2);
    {
        SCOPED_TRACE("halfway");
        expectShown(Theme::blend(from, to, 0.5));
    }
    clock.step(Theme::transitionMs / 2);
    {
        SCOPED_TRACE("at the end");
        expectShown(to);
    }
}

// The drawer's backdrop darkens the window like a dialog's; it is no light wash.
TEST_F(Window, TheDrawerDimsTheWindowWithTheThemesScrim)
{
    load();
    window->resize(700, 700);
    // Right of the drawer, on the page. The page fills itself in after its
    // read, so the colour there is taken once it is shown.
    const QPoint point = QPointF(QPointF(650, 600) * window->devicePixelRatio()).toPoint();
    auto* dashboard = pageItem(Page::Dashboard)->findChild<DashboardState*>();
    ASSERT_NE(dashboard, nullptr);
    settle(*dashboard);
    // The start-up screen fades out above the page first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->property("startupGone").toBool(); }, 3000));
    idle();
    const QColor page = window->grabWindow().pixelColor(point);
    click(item("menuButton"));
    ASSERT_TRUE(waitOpened("navigationDrawer"));
    idle();
    const QImage after = window->grabWindow();
    ASSERT_FALSE(after.isNull());
    const QColor dimmed = after.pixelColor(point);
    const QColor scrim = app.theme()->scrim();
    const auto over = [&](double under, double wash) {
        return wash * scrim.alphaF() + under * (1 - scrim.alphaF());
    };
    EXPECT_NEAR(dimmed.redF(), over(page.redF(), scrim.redF()), 0.02);
    EXPECT_NEAR(dimmed.greenF(), over(page.greenF(), scrim.greenF()), 0.02);
    EXPECT_NEAR(dimmed.blueF(), over(page.blueF(), scrim.blueF()), 0.02);
    EXPECT_LE(dimmed.lightness(), page.lightness());
}

// The search box is a filled field like every other one.
TEST_F(Window, TheSearchBoxIsAFilledField)
{
    load();
    QQuickItem* filled = item("searchFieldBackground");
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->property("color").value<QColor>(), app.theme()->field());
    EXPECT_DOUBLE_EQ(filled->property("radius").toDouble(), 14.0);
    EXPECT_EQ(filled->property("icon").toString(), u"search"_s);
    QObject* border = filled->property("border").value<QObject*>();
    EXPECT_DOUBLE_EQ(border->property("width").toDouble(), 0.0);
    item("searchField")->forceActiveFocus();
    EXPECT_DOUBLE_EQ(border->property("width").toDouble(), 1.0);
    EXPECT_EQ(border->property("color").value<QColor>().rgba(), 0xFFB58CFFu);
}

TEST_F(Window, SwitchingToItalianChangesVisibleTextsAtOnce)
{
    load();
    const QString german = u"Einstellungen"_s;
    const QString italian = l10n::localizedText(german, u"it"_s);
    ASSERT_NE(italian, german);
    QObject* row = find("nav.settings");
    EXPECT_EQ(row->property("text").toString(), german);
    app.setLanguage(u"it"_s);
    EXPECT_EQ(row->property("text").toString(), italian);
    app.setLanguage(u"de"_s);
    EXPECT_EQ(row->property("text").toString(), german);
}

TEST_F(Window, TheWelcomeShowsAtTheFirstStartAndItsConfirmShowsThePeoplePage)
{
    world.db().setSetting(keys::onboardingComplete, keys::flagFalse);
    load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("welcomeDialog"); }, 2000));
    idle();
    key(Qt::Key_Escape);
    EXPECT_TRUE(opened("welcomeDialog"));  // must be answered
    key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("welcomeDialog"); }, 2000));
    EXPECT_EQ(shell->property("page").value<Page>(), Page::People);
}

// A file from a newer program is named in a dialog at the start; its text
// wraps without a scroll bar, which comes only where the window is too short.
TEST_F(Window, TheNoticeOfANewerFileScrollsOnlyInAShortWindow)
{
    sql::exec(world.db().db(), "PRAGMA user_version = 99");
    load();
    ASSERT_TRUE(waitOpened("databaseNotice"));
    QQuickItem* text = item("messageText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), world.db().newerSchemaNotice());
    QQuickItem* bar = item("dialogScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    window->resize(1280, 240);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
    window->resize(1280, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 2000));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitClosed("databaseNotice"));
}

TEST_F(Window, ThePinPromptBlocksTheWindowUntilTheRightPin)
{
    const QByteArray salt = AppSecurity::newSalt();
    world.db().setSetting(keys::pinSalt, AppSecurity::encodeBase64Url(salt));
    world.db().setSetting(keys::pinHash, AppSecurity::deriveNow(u"1234"_s, salt));
    world.db().setSetting(keys::onboardingComplete, keys::flagFalse);
    load();
    // Stored content is hidden from the first frame of the main window on.
    EXPECT_TRUE(item("lockCover")->isVisible());
    EXPECT_FALSE(item("pageStack")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("pinPrompt"); }, 2000));
    idle();

    key(Qt::Key_Escape);
    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(opened("pinPrompt"));
    EXPECT_FALSE(opened("commandPalette"));

    type("9999");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item("pinFieldError")->property("text").toString().isEmpty(); }, 10000));
    EXPECT_EQ(item("pinFieldError")->property("text").toString(), u"PIN ist nicht korrekt."_s);
    EXPECT_TRUE(opened("pinPrompt"));
    EXPECT_FALSE(opened("welcomeDialog"));
    EXPECT_EQ(item("pinFieldInput")->property("text").toString(), u"9999"_s);  // kept as typed

    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    type("1234");
    key(Qt::Key_Return);
    // This older lock kept its check in the clear: the unlock encrypts the
    // world and shows its recovery code, and the window opens once it is noted.
    const auto codeShows = [&] { return find("pinRecoveryNoted") && find("pinRecoveryNoted")->property("visible").toBool(); };
    ASSERT_TRUE(QTest::qWaitFor(codeShows, 20000));
    EXPECT_TRUE(opened("pinPrompt"));
    EXPECT_TRUE(world.db().isEncrypted());
    EXPECT_FALSE(item("pinRecoveryDone")->isEnabled());
    click(item("pinRecoveryNoted"));
    click(item("pinRecoveryDone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened("pinPrompt"); }, 10000));
    EXPECT_FALSE(item("lockCover")->isVisible());
    EXPECT_TRUE(item("pageStack")->isVisible());
    // The unlocked window keeps no copy of the PIN in its field.
    ASSERT_TRUE(find("pinFieldInput"));
    EXPECT_EQ(find("pinFieldInput")->property("text").toString(), QString());
    // The start sequence goes on: the welcome follows the unlock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened("welcomeDialog"); }, 2000));
}

// Locking after the start covers every page and dialog at once; what was
// open is there again after the right PIN.
TEST_F(Window, LockingHidesEverythingAndKeepsWhatWasOpen)
{
    // An encrypted journal, unlocked at the start.
    (void)AppSecurity::configurePinNow(world.db(), u"1234"_s);
    world.db().setSetting(keys::onboardingComplete, keys::flagTrue);
    world.reopen();
    load(false);
    startup->start();
    startup->unlock(u"1234"_s, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->property("handingOver").toBool(); }, 20000));
    shell = find("shellState");
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Closed to the end of its transition: a closing modal dialog still
    // holds the window's shortcuts.
    const auto unlocked = [&] {
        QObject* prompt = find("pinPrompt");
        return !prompt || !prompt->property("visible").toBool();
    };
    ASSERT_TRUE(QTest::qWaitFor(unlocked, 2000));
    ASSERT_TRUE(item("lockButton")->isVisible());

    key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("pinPrompt"); }, 2000));
    EXPECT_TRUE(item("lockCover")->isVisible());
    EXPECT_FALSE(item("pageStack")->isVisible());
    type("1234");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(unlocked, 10000));

    // The automatic lock while the command palette is open.
    key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("commandPalette"); }, 2000));
    qobject_cast<AppShellState*>(shell)->autoLock().screenLocked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("pinPrompt"); }, 2000));
    QObject* prompt = find("pinPrompt");
    QObject* palette = find("commandPalette");
    EXPECT_GT(prompt->property("z").toReal(), palette->property("z").toReal());
    EXPECT_TRUE(opened("commandPalette")) << "stays beneath";
    type("1234");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(unlocked, 10000));
    EXPECT_TRUE(opened("commandPalette"));
}

// Both body count dialogs close with Enter as with their one button: the
// level-up at a rise (level 1 stored, five persons reach level 3) and the
// level dialog of the card.
TEST_F(Window, EnterClosesTheBodyCountDialogs)
{
    world.db().setSetting(keys::bodyCountLevelSeen, u"1"_s);
    for (int i = 0; i < 5; ++i)
        world.db().savePerson({{u"name"_s, u"Person %1"_s.arg(i)}});
    load();
    ASSERT_TRUE(waitOpened("levelUpDialog"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitClosed("levelUpDialog"));
    EXPECT_EQ(world.db().setting(keys::bodyCountLevelSeen), u"3"_s);

    click(item("bodyCountCard"));
    ASSERT_TRUE(waitOpened("bodyCountDialog"));
    EXPECT_TRUE(item("messageText")->property("text").toString().contains(u"Body Count: 5"_s));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitClosed("bodyCountDialog"));
}

// Every QML file of the module compiles without an error or a warning.
TEST(QmlSelfTest, EveryFileCompiles)
{
    const QtMessageHandler previous = test::collectWarnings();
    QQmlEngine engine;
    int files = 0;
    QDirIterator it(u":/Flirtdex"_s, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        if (file.readLine().startsWith("pragma Singleton")) {
            // A singleton is made by the engine when a file names it.
            const QByteArray name = QFileInfo(path).baseName().toUtf8();
            QQmlComponent user(&engine);
            user.setData("import QtQml\nimport Flirtdex\nQtObject { property QtObject probe: " + name + " }",
                         QUrl(u"qrc:/Flirtdex/singleton_user.qml"_s));
            const std::unique_ptr<QObject> made(user.create());
            ASSERT_TRUE(made) << path.toStdString() << ": " << user.errorString().toStdString();
            EXPECT_NE(made->property("probe").value<QObject*>(), nullptr) << path.toStdString();
        } else {
            QQmlComponent component(&engine, QUrl(u"qrc"_s + path));
            EXPECT_TRUE(component.isReady()) << path.toStdString() << ": " << component.errorString().toStdString();
        }
        ++files;
    }
    qInstallMessageHandler(previous);
    EXPECT_GT(files, 20);
    const QStringList warnings = test::takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace flirtdex
