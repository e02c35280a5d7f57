// The real window, loaded offscreen and driven with keys and clicks.
#include "core/app_security.h"
#include "data/store/settings_keys.h"
#include "l10n/localized_text.h"
#include "support/window/ui_window.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

using test::Window;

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
    QTest::qWait(300);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("commandPalette"); }, 2000));
    EXPECT_EQ(shell->property("page").value<Page>(), Page::Flirtdex);
    EXPECT_TRUE(item("page.flirtdex")->isVisible());
    EXPECT_FALSE(item("page.dashboard")->isVisible());
}

TEST_F(Window, EnterConfirmsInASingleLineFieldButNotInTheNote)
{
    load();
    shell->setProperty("page", QVariant::fromValue(Page::People));
    QTest::qWait(20);
    click(item("addPersonButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("personEditorDialog"); }, 2000));
    QTest::qWait(250);

    // A blank name: Enter keeps the dialog open with the message.
    key(Qt::Key_Return);
    EXPECT_TRUE(opened("personEditorDialog"));
    EXPECT_EQ(item("shortMessage")->property("text").toString(), u"Bitte gib einen Namen ein."_s);

    type("Mia");
    item("notesField")->forceActiveFocus();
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
    QTest::qWait(50);
    EXPECT_FALSE(item("navigationColumn")->isVisible());
    EXPECT_DOUBLE_EQ(item("searchField")->width(), 160.0);
    click(item("menuButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("navigationDrawer"); }, 2000));
    QTest::qWait(400);
    click(item("nav.timeline"));
    EXPECT_EQ(shell->property("page").value<Page>(), Page::Timeline);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("navigationDrawer"); }, 2000));

    window->resize(1200, 800);
    QTest::qWait(50);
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
    QTest::qWait(300);  // the push transition
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("overlays")->property("empty").toBool(); }, 2000)) << item("overlays")->property("depth").toInt() << " " << item("overlays")->property("busy").toBool();
    EXPECT_TRUE(pageItem(Page::Dashboard)->isVisible());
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
    QTest::qWait(250);
    key(Qt::Key_Escape);
    EXPECT_TRUE(opened("welcomeDialog"));  // must be answered
    key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened("welcomeDialog"); }, 2000));
    EXPECT_EQ(shell->property("page").value<Page>(), Page::People);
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
    QTest::qWait(250);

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened("pinPrompt"); }, 10000));
    EXPECT_FALSE(item("lockCover")->isVisible());
    EXPECT_TRUE(item("pageStack")->isVisible());
    // The start sequence goes on: the welcome follows the unlock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened("welcomeDialog"); }, 2000));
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
        QQmlComponent component(&engine, QUrl(u"qrc"_s + path));
        EXPECT_TRUE(component.isReady()) << path.toStdString() << ": " << component.errorString().toStdString();
        ++files;
    }
    qInstallMessageHandler(previous);
    EXPECT_GT(files, 20);
    const QStringList warnings = test::takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace flirtdex
