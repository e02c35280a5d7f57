// The settings page in the real window: the language switching every text at
// once, the category dialog's weight slider, the demo switch and the list
// pages opened on top.
#include "data/store/settings_keys.h"
#include "screens/settings/settings_page_state.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Opens the settings page in a real window and finds its parts by object name. A test calls
// openSettings() first, because popup() and the two waits built on it search below page. Whatever
// the window should already show when it appears has to be written to the store before that call.
class SettingsWindow : public test::Window {
protected:
    void openSettings()
    {
        load();
        page = openPage(Page::Settings);
        ASSERT_NE(page, nullptr);
        // The sections find their heights once the wrapped texts know their width.
        idle();
    }
    // A Qt Quick popup is a QObject but not an item, so it is searched among the page's children
    // by object name. The result is null as long as no such popup exists.
    [[nodiscard]] QObject* popup(const char* name)
    {
        return page->findChild<QObject*>(QString::fromLatin1(name));
    }
    // "opened" turns true only when the opening transition is over, so a click that follows meets
    // a dialog at rest. The popup is looked up on each try because it may not exist yet.
    [[nodiscard]] bool waitPopupOpened(const char* name)
    {
        return QTest::qWaitFor([&] {
            QObject* found = popup(name);
            return found && found->property("opened").toBool();
        }, 3000);
    }
    // A popup that is not found does not count as closed, so a wrong name ends in a timeout and
    // not in a false success.
    [[nodiscard]] bool waitPopupClosed(const char* name)
    {
        return QTest::qWaitFor([&] {
            QObject* found = popup(name);
            return found && !found->property("visible").toBool();
        }, 3000);
    }
    // An item of the page, scrolled into view.
    QQuickItem* shown(const char* name)
    {
        QQuickItem* found = inPage(Page::Settings, name);
        QQuickItem* list = inPage(Page::Settings, "settings.list");
        if (!found || !list)
            return found;
        // The position is measured in the content item, which moves along with the scrolling, so y
        // is the item's distance from the top of the content wherever the list stands.
        auto* content = list->property("contentItem").value<QQuickItem*>();
        const qreal y = content->mapFromItem(found, QPointF(0, 0)).y();
        // Leaves 120 pixels above the item and never scrolls above the start: an item at 500 gives
        // 380, one at 80 gives 0 instead of -40.
        list->setProperty("contentY", std::max<qreal>(0, y - 120));
        idle();
        return found;
    }
    [[nodiscard]] QString text(const char* name)
    {
        QQuickItem* found = inPage(Page::Settings, name);
        // The placeholder tells a missing item from one whose text is empty.
        return found ? found->property("text").toString() : u"<missing>"_s;
    }

    // Null until openSettings() has run.
    QQuickItem* page = nullptr;
};

TEST_F(SettingsWindow, ItalianChangesEveryVisibleTextAtOnce)
{
    openSettings();
    EXPECT_EQ(text("pageTitle"), u"Einstellungen"_s);
    EXPECT_EQ(text("settings.introTitle"), u"Alles an seinem Platz"_s);
    EXPECT_EQ(text("settings.language.detail"), u"Deutsch – Italiano ist optional verfügbar"_s);

    click(inPage(Page::Settings, "settings.language"));
    ASSERT_TRUE(waitPopupOpened("settings.languageDialog"));
    click(item("settings.languageDialog.it"));
    ASSERT_TRUE(waitPopupClosed("settings.languageDialog"));

    // The choice has to arrive in two places, the stored setting and the running app.
    EXPECT_EQ(world.db().setting(config::appLanguage.key), u"it"_s);
    EXPECT_EQ(app.language(), u"it"_s);
    EXPECT_EQ(text("pageTitle"), u"Impostazioni"_s);
    EXPECT_EQ(text("settings.introTitle"), u"Tutto al suo posto"_s);
    EXPECT_EQ(text("settings.language.detail"), u"Italiano – interfaccia tradotta subito"_s);
    EXPECT_EQ(text("settings.demo.detail"), u"Apre un database separato con dati di esempio inventati."_s);
    // The navigation lies outside the settings page, so its text shows that the rest of the window
    // is translated too.
    ASSERT_NE(item("nav.backup"), nullptr);
    EXPECT_EQ(item("nav.backup")->property("text").toString(), u"Backup e dati"_s);
}

// The stored names of the catalogues are German; an Italian window shows
// them in Italian, as the person editor does, and a name of the user's own
// as typed.
TEST_F(SettingsWindow, ItalianListsShowTheCatalogueNamesInItalian)
{
    // Written before the window is loaded, so it starts in Italian and no language switch is
    // involved.
    world.db().setSetting(config::appLanguage.key, u"it"_s);
    openSettings();
    click(inPage(Page::Settings, "settings.categories"));
    EXPECT_EQ(text("settings.category.0"), u"Attrattiva"_s);

    // This name is in no catalogue and has to appear untranslated among the translated ones.
    world.db().insertCategory(u"statuses"_s, u"Meine Liste"_s);
    click(shown("settings.statuses"));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    QStringList names;
    // Without this wait the loop below could find no row 0, end at once and leave the list of
    // names empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("configList.row.0") != nullptr; }, 2000));
    // The loop ends at the first number without a row. The temporary string behind c_str() lives
    // until item() has returned.
    for (int row = 0; QQuickItem* found = item(("configList.row." + std::to_string(row)).c_str()); ++row)
        names << found->property("text").toString();
    EXPECT_TRUE(names.contains(u"Conoscersi"_s)) << names.join(u", "_s).toStdString();
    EXPECT_TRUE(names.contains(u"Meine Liste"_s)) << names.join(u", "_s).toStdString();
    // The German name must be gone as well; otherwise a list that showed both languages would
    // pass.
    EXPECT_FALSE(names.contains(u"Kennenlernen"_s)) << names.join(u", "_s).toStdString();
}

// A choice of theme or language leaves the page where it was, also when a
// row further down had the keyboard focus before: the focus coming back
// from the dialog does not scroll the page to it.
TEST_F(SettingsWindow, AThemeOrLanguageChoiceKeepsTheScrollPosition)
{
    openSettings();
    // A smaller window, so that the page has something to scroll.
    window->resize(700, 800);
    QQuickItem* list = inPage(Page::Settings, "settings.list");
    ASSERT_NE(list, nullptr);
    const struct {
        const char* row;
        const char* dialog;
        const char* choice;
    } choices[] = {
        {"settings.theme", "settings.themeDialog", "settings.themeDialog.light"},
        {"settings.language", "settings.languageDialog", "settings.languageDialog.it"},
    };
    for (const auto& step : choices) {
        // Gives the focus to a row further down. The next line scrolls back to the top without
        // moving the focus, so the focused row no longer decides what is in view.
        shown("settings.trash")->forceActiveFocus();
        list->setProperty("contentY", 0);
        idle();
        // Uses inPage() and not shown(), which would set contentY itself and spoil the position
        // under test.
        click(inPage(Page::Settings, step.row));
        ASSERT_TRUE(waitPopupOpened(step.dialog)) << step.dialog;
        click(item(step.choice));
        ASSERT_TRUE(waitPopupClosed(step.dialog)) << step.dialog;
        // Lets a scroll caused by the returning focus happen before the position is read.
        idle();
        EXPECT_DOUBLE_EQ(list->property("contentY").toReal(), 0) << step.choice;
    }
}

TEST_F(SettingsWindow, EscapeClosesTheThemeChoiceWithoutAChange)
{
    openSettings();
    click(inPage(Page::Settings, "settings.theme"));
    ASSERT_TRUE(waitPopupOpened("settings.themeDialog"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitPopupClosed("settings.themeDialog"));
    // Holds with no stored theme as well as with another one: Escape only must not have stored
    // "light".
    EXPECT_NE(world.db().setting(config::themeMode.key).value_or(QString()), u"light"_s);
    EXPECT_EQ(app.themeMode(), u"dark"_s);

    // The same dialog once more, this time with a choice. It shows that the dialog does store and
    // apply a theme, so the unchanged theme above is due to Escape.
    click(inPage(Page::Settings, "settings.theme"));
    ASSERT_TRUE(waitPopupOpened("settings.themeDialog"));
    click(item("settings.themeDialog.light"));
    ASSERT_TRUE(waitPopupClosed("settings.themeDialog"));
    EXPECT_EQ(world.db().setting(config::themeMode.key), u"light"_s);
    EXPECT_EQ(app.themeMode(), u"light"_s);
}

// The slider moves in tenths and its line follows; Enter saves; a category
// edited without touching the slider keeps its weight.
TEST_F(SettingsWindow, TheWeightSliderMovesInTenthsAndEnterSaves)
{
    openSettings();
    QQuickItem* list = inPage(Page::Settings, "settings.categoryList");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible()) << "folded at first";
    click(inPage(Page::Settings, "settings.categories"));
    EXPECT_TRUE(list->isVisible());
    const QString id = world.db().table(u"rating_categories"_s).first().value(u"id"_s).toString();

    click(inPage(Page::Settings, "settings.categoryEditButton.0"));
    ASSERT_TRUE(waitPopupOpened("settings.categoryEdit"));
    EXPECT_EQ(item("settings.weightLine")->property("text").toString(), u"Gewichtung: 1.0"_s);
    // Key presses go to the focused item, so the slider needs the focus before the arrow keys.
    item("settings.weightSlider")->forceActiveFocus();
    key(Qt::Key_Right);
    // Two steps of a tenth take the weight from 1.0 to 1.2.
    key(Qt::Key_Right);
    EXPECT_EQ(item("settings.weightLine")->property("text").toString(), u"Gewichtung: 1.2"_s);
    // Enter is pressed in the name field, with the slider already moved, and has to save both
    // values.
    item("settings.categoryNameInput")->forceActiveFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("settings.categoryEdit"));
    EXPECT_DOUBLE_EQ(world.db().table(u"rating_categories"_s).first().value(u"weight"_s).toDouble(), 1.2);
    EXPECT_EQ(text("settings.categoryWeight.0"), u"Gewicht 1.2"_s);

    // A weight between the steps stays as stored when the slider is left alone.
    world.db().update(u"rating_categories"_s, id, {{u"weight"_s, 2.25}});
    // Gives the page time to take in the directly written weight before the dialog reads it.
    idle();
    click(inPage(Page::Settings, "settings.categoryEditButton.0"));
    ASSERT_TRUE(waitPopupOpened("settings.categoryEdit"));
    // Switching the category off gives the save a visible effect without touching the slider.
    click(item("settings.categoryActive"));
    click(item("settings.categorySave"));
    ASSERT_TRUE(waitPopupClosed("settings.categoryEdit"));
    const Row category = world.db().table(u"rating_categories"_s).first();
    EXPECT_DOUBLE_EQ(category.value(u"weight"_s).toDouble(), 2.25);
    // Shows that the save went through; without it, the unchanged 2.25 could also mean that
    // nothing was written.
    EXPECT_EQ(category.value(u"active"_s).toInt(), 0);
}

TEST_F(SettingsWindow, TheKeyboardScrollsThePageAndRevealsTheFocusedRow)
{
    openSettings();
    QQuickItem* scroller = inPage(Page::Settings, "settings.list");
    QQuickItem* demo = inPage(Page::Settings, "settings.demo");
    // The row's top edge relative to the visible area, computed anew on each call: 0 is the upper
    // edge, and values from the scroller's height on lie below the view.
    const auto topOf = [&] { return demo->mapToItem(scroller, QPointF(0, 0)).y(); };
    // A precondition: if the row were in view from the start, the focus would have nothing to
    // scroll.
    ASSERT_GT(topOf(), scroller->height()) << "the demo row starts below the fold";

    // Tabbing onto a row below the fold scrolls it into view.
    demo->forceActiveFocus();
    idle();
    // Together the two checks ask for the whole row to be in view, not just its upper edge.
    EXPECT_GE(topOf(), 0);
    EXPECT_LE(topOf() + demo->height(), scroller->height());

    // The keys a row leaves scroll the page.
    key(Qt::Key_Home);
    EXPECT_EQ(scroller->property("contentY").toReal(), 0);
    key(Qt::Key_PageDown);
    const qreal paged = scroller->property("contentY").toReal();
    // Only a lower bound, so the test does not fix how much of the old view a page step keeps.
    EXPECT_GT(paged, scroller->height() / 2);
    key(Qt::Key_Up);
    EXPECT_LT(scroller->property("contentY").toReal(), paged);
    key(Qt::Key_End);
    // The furthest position without running past the end: content of 2000 in a view of 800 would
    // stop at 1200.
    EXPECT_EQ(scroller->property("contentY").toReal(),
              scroller->property("contentHeight").toReal() - scroller->height());
}

TEST_F(SettingsWindow, AddingACategoryStoresItsName)
{
    openSettings();
    click(inPage(Page::Settings, "settings.categories"));
    const qsizetype before = world.db().table(u"rating_categories"_s).size();
    // The row lies below the fold: the keyboard reaches it.
    inPage(Page::Settings, "settings.addCategory")->forceActiveFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupOpened("settings.addCategoryDialog"));
    // Typed without clicking into a field first, so the dialog has to give its name field the
    // focus when it opens.
    type("Humor");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("settings.addCategoryDialog"));
    const Rows categories = world.db().table(u"rating_categories"_s);
    // An ASSERT, since the next line takes the last category for the new one.
    ASSERT_EQ(categories.size(), before + 1);
    EXPECT_EQ(categories.last().value(u"name"_s).toString(), u"Humor"_s);
}

TEST_F(SettingsWindow, DeletingACategoryAsksFirst)
{
    openSettings();
    click(inPage(Page::Settings, "settings.categories"));
    const qsizetype before = world.db().table(u"rating_categories"_s).size();
    click(inPage(Page::Settings, "settings.categoryEditButton.0"));
    ASSERT_TRUE(waitPopupOpened("settings.categoryEdit"));
    // The button in the edit dialog deletes nothing yet, it opens the question on top.
    click(item("settings.categoryDelete"));
    ASSERT_TRUE(waitPopupOpened("settings.categoryDeleteDialog"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitPopupClosed("settings.categoryDeleteDialog"));
    // Escape answers the question with no, so all categories are still there.
    EXPECT_EQ(world.db().table(u"rating_categories"_s).size(), before);

    // "Löschen" is this question's confirm button: Enter presses it.
    click(inPage(Page::Settings, "settings.categoryEditButton.0"));
    ASSERT_TRUE(waitPopupOpened("settings.categoryEdit"));
    click(item("settings.categoryDelete"));
    ASSERT_TRUE(waitPopupOpened("settings.categoryDeleteDialog"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("settings.categoryDeleteDialog"));
    EXPECT_EQ(world.db().table(u"rating_categories"_s).size(), before - 1);
}

// A name of 5,000 characters: the edit dialog cuts its title after three
// lines, shows it whole in the title's tooltip, and keeps its field and
// buttons in the window, at 1280 and at 700 pixels.
TEST_F(SettingsWindow, ALongCategoryNameLeavesTheEditDialogInsideTheWindow)
{
    const QString id = world.db().table(u"rating_categories"_s).first().value(u"id"_s).toString();
    // "Humor " has 6 characters, so 834 repeats make 5,004, and trimming the last space leaves
    // 5,003.
    const QString longName = u"Humor "_s.repeated(834).trimmed();
    ASSERT_GE(longName.size(), 5000);
    // Written before the window loads, so the page meets the long name on its first reading.
    world.db().update(u"rating_categories"_s, id, {{u"name"_s, longName}});
    openSettings();
    click(inPage(Page::Settings, "settings.categories"));
    // The dialog is opened anew for each width, so both rounds start from the same state.
    for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        idle();
        click(inPage(Page::Settings, "settings.categoryEditButton.0"));
        ASSERT_TRUE(waitPopupOpened("settings.categoryEdit"));
        QObject* dialog = popup("settings.categoryEdit");
        QQuickItem* title = item("dialogTitle");
        ASSERT_NE(title, nullptr);
        // The title has to be really cut; a limit on the lines alone would also hold for a short
        // name.
        EXPECT_TRUE(title->property("truncated").toBool());
        EXPECT_LE(title->property("lineCount").toInt(), 3);
        for (const char* name : {"settings.categoryNameInput", "settings.categoryDelete", "settings.categorySave"}) {
            // The controls are reached by Tab, as a keyboard user would, and each has to be
            // visible inside the dialog once it has the focus. The wait allows for movement after
            // the focus change.
            ASSERT_TRUE(tabTo(item(name))) << name;
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownIn(item(name), dialog); }, 1000)) << name;
        }

        // The pointer on the title shows the name in a tooltip inside the
        // window: as much as the window holds, cut with "…" where it ends.
        QTest::mouseMove(window, title->mapToScene({title->width() / 2, title->height() / 2}).toPoint());
        // Walks the visible tree level by level. A tooltip's item is recognised by its parent
        // object, which is the popup itself, so no object name is needed. Gives null while no
        // tooltip is shown.
        const auto tip = [&]() -> QQuickItem* {
            QList<QQuickItem*> queue{rootItem()};
            while (!queue.isEmpty()) {
                QQuickItem* next = queue.takeFirst();
                if (next->isVisible() && next->parent() && next->parent()->inherits("QQuickToolTip"))
                    return next;
                queue.append(next->childItems());
            }
            return nullptr;
        };
        // Comparing the text makes sure that it is the title's tooltip and holds the uncut name;
        // "opened" waits for its transition to end before anything is measured.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return tip() != nullptr && tip()->parent()->property("text").toString() == longName
                   && tip()->parent()->property("opened").toBool();
        }, 3000));
        const QRectF shown = tip()->mapRectToScene(QRectF(0, 0, tip()->width(), tip()->height()));
        EXPECT_GE(shown.top(), 0);
        EXPECT_LE(shown.bottom(), window->height());
        const auto* text = tip()->parent()->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(text, nullptr);
        // Measures the height of the laid-out text and not of its item, because a text can be
        // painted beyond the item that holds it.
        const QRectF words = text->mapRectToScene(QRectF(0, 0, text->width(), text->property("contentHeight").toReal()));
        EXPECT_LE(words.bottom(), window->height()) << "the text runs out of the window";
        EXPECT_GE(words.top(), 0);
        // Closes the dialog so that the next width can open it again from the row.
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitPopupClosed("settings.categoryEdit"));
    }
}

// The switch shows the demo world only once it is open, and the navigation says so.
TEST_F(SettingsWindow, TheDemoSwitchFollowsTheOpenWorld)
{
    openSettings();
    QQuickItem* demoSwitch = inPage(Page::Settings, "settings.demo.switch");
    ASSERT_NE(demoSwitch, nullptr);
    EXPECT_FALSE(demoSwitch->property("checked").toBool());
    // Clicks the row and not the switch inside it, after scrolling it into view.
    click(shown("settings.demo"));
    // Waits for the store first, since the other world need not be open when the click returns.
    // The checks below compare the page with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.db().demoMode(); }, 5000));
    EXPECT_TRUE(demoSwitch->property("checked").toBool());
    EXPECT_EQ(text("settings.demo.detail"), u"Aktiv: ausschließlich erfundene Daten werden angezeigt."_s);
    EXPECT_EQ(shell->property("navigationHeading").toString(), u"DEMO FLIRTDEX"_s);
}

TEST_F(SettingsWindow, SwitchRowsStoreTheirSettingByKeyboard)
{
    openSettings();
    QQuickItem* row = inPage(Page::Settings, "settings.automaticBackups");
    // The focus is set directly, so the row is worked by keyboard alone.
    row->forceActiveFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(world.db().setting(config::automaticBackups.key), u"true"_s);
    EXPECT_TRUE(inPage(Page::Settings, "settings.automaticBackups.switch")->property("checked").toBool());
    // Tab moves on to the next row that acts.
    key(Qt::Key_Tab);
    // The focus has to land on pinSetup, the next row that can be activated.
    EXPECT_TRUE(inPage(Page::Settings, "settings.pinSetup")->hasActiveFocus());
}

TEST_F(SettingsWindow, TheTagListAddsAndDeletesOnTop)
{
    openSettings();
    click(inPage(Page::Settings, "settings.tags"));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    // Waits until the list page has stopped moving, so that clicks hit the items where they are.
    ASSERT_TRUE(waitOverlaysStill());
    EXPECT_EQ(item("overlay.title")->property("text").toString(), u"Tags"_s);
    const qsizetype before = world.db().table(u"tags"_s).size();
    click(item("configList.add"));
    // Uses opened() because popup() looks only below the settings page, and this dialog belongs to
    // the page on top of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("configList.addDialog"); }, 3000));
    type("Sport");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.db().table(u"tags"_s).size() == before + 1; }, 2000));
    // The dialog has to be gone before Escape is pressed; otherwise the key would be meant for the
    // dialog and not for the list page.
    ASSERT_TRUE(waitClosed("configList.addDialog"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays->property("empty").toBool(); }, 2000));
}

// Purging asks first: Escape keeps the person, the confirm button deletes it
// for good; restoring needs no question.
TEST_F(SettingsWindow, TheTrashAsksBeforePurging)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    for (const Row& person : world.db().persons())
        world.db().softDeletePerson(person.value(u"id"_s).toString());
    openSettings();
    click(shown("settings.trash"));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    ASSERT_TRUE(waitOverlaysStill());
    // Row 1 exists only if both deleted persons are listed.
    ASSERT_NE(item("trash.row.1"), nullptr);

    click(item("trash.purge.0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("trash.purgeDialog"); }, 3000));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitClosed("trash.purgeDialog"));
    // Both persons are still in the trash after the question was left with Escape.
    EXPECT_EQ(world.db().trash().size(), 2);

    // The title is read before the row disappears. The test thus works whichever of the two
    // persons is listed second.
    const QString restored = item("trash.title.1")->property("text").toString();
    click(item("trash.restore.1"));
    ASSERT_EQ(world.db().persons().size(), 1);
    EXPECT_EQ(world.db().persons().first().value(u"name"_s).toString(), restored);

    // One person is left after the restore, so row 0 is the one to purge.
    click(item("trash.purge.0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened("trash.purgeDialog"); }, 3000));
    click(item("trash.purgeConfirm"));
    ASSERT_TRUE(waitClosed("trash.purgeDialog"));
    EXPECT_EQ(world.db().trash().size(), 0);
    // The query counts persons in the trash too, so 1 means that the purged person has left the
    // table and only the restored one remains.
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM persons"), 1);
    // The hint may appear only after the list has emptied, so its existence is checked before its
    // visibility.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("trash.empty") && item("trash.empty")->isVisible(); }, 2000));
}

} // namespace
} // namespace flirtdex
