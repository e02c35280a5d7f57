// The goals page in the real window: creating a goal, and the done switch
// moving a goal into the reached section and back, and deleting one after its
// question.
#include "data/records/records.h"
#include "screens/flirtdex/flirtdex_page_state.h"
#include "screens/people/people_page_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Works the goals page in a real window with clicks and keys, and compares the list behind it and
// the texts on screen. openGoals loads the window, opens the page and fills the page and state
// pointers that the other helpers use; the search test sets only the page pointer, once a hit has
// led there. Goals come from the dialog or are put in the store before the window loads. After a
// dialog closes, settle waits for the list to be read again before the titles are compared.
class FlirtdexWindow : public test::Window {
protected:
    void openGoals()
    {
        load();
        page = openPage(Page::Flirtdex);
        ASSERT_NE(page, nullptr);
        // The state object is a child of the page item and is found by its type, so it can be had
        // only once the page is built.
        state = page->findChild<FlirtdexPageState*>();
        ASSERT_NE(state, nullptr);
        settle(*state);
    }
    // Waits until the page's dialog of this name is open (or closed).
    [[nodiscard]] bool waitDialog(bool open, const QString& name = u"flirtdex.goalDialog"_s)
    {
        // A popup is "opened" only after its opening transition has ended and stays "visible"
        // until its closing one has ended. Waiting for "opened" to turn false would return while
        // the popup is still closing. A popup that is not found counts as neither open nor closed,
        // so the wait runs out after 3000 ms.
        return QTest::qWaitFor([&] {
            QObject* popup = page->findChild<QObject*>(name);
            return popup && popup->property(open ? "opened" : "visible").toBool() == open;
        }, 3000);
    }
    [[nodiscard]] QStringList titles() const
    {
        QStringList list;
        for (const Row& row : state->goals()->rows())
            list << row.value(u"title").toString();
        return list;
    }
    // Takes the last row because the heading may come first: with one reached goal the count is 2
    // and row 1 is the goal, with one open goal it is row 0. The list must not be empty.
    QQuickItem* goalCard()
    {
        // The bytes are kept in a local because constData points into them during the lookup.
        const QByteArray name = "flirtdex.goal." + state->goals()->get(state->goals()->count() - 1)
                                                       .value(u"id"_s).toString().toUtf8();
        return inPage(Page::Flirtdex, name.constData());
    }

    // Both pointers belong to the window's object tree and are not deleted here.
    QQuickItem* page = nullptr;
    FlirtdexPageState* state = nullptr;
};

TEST_F(FlirtdexWindow, TheDoneSwitchMovesAGoalBetweenTheSections)
{
    openGoals();
    EXPECT_TRUE(inPage(Page::Flirtdex, "flirtdex.empty")->isVisible());
    click(inPage(Page::Flirtdex, "flirtdex.add"));
    ASSERT_TRUE(waitDialog(true));
    EXPECT_FALSE(item("goalDialog.done")->isVisible()) << "no done switch for a new goal";
    // The title has the focus as soon as the dialog is open, so the typed keys reach it without a
    // click.
    ASSERT_TRUE(item("goalDialog.titleInput")->hasActiveFocus());
    type("Tanzkurs");
    // Return in the title confirms the dialog just as the save button does.
    key(Qt::Key_Return);
    ASSERT_TRUE(waitDialog(false));
    settle(*state);
    EXPECT_EQ(titles(), (QStringList{u"Tanzkurs"_s}));
    // A new goal takes the first category.
    EXPECT_TRUE(goalCard()->findChild<QQuickItem*>(u"flirtdex.detail"_s)->property("text").toString().startsWith(
        u"◷ Dieses Flirtdex-Ziel ist noch in Arbeit · "_s));

    // The card is looked up anew each time, since the list has been read again after the last
    // save.
    click(goalCard());
    ASSERT_TRUE(waitDialog(true));
    QQuickItem* done = item("goalDialog.done");
    ASSERT_TRUE(done->isVisible());
    click(done);
    EXPECT_TRUE(done->property("checked").toBool());
    click(item("goalDialog.save"));
    ASSERT_TRUE(waitDialog(false));
    settle(*state);
    // With the only goal reached there is no open goal left, so the heading is the first row.
    EXPECT_EQ(titles(), (QStringList{u"Ziel erreicht"_s, u"Tanzkurs"_s}));
    EXPECT_TRUE(inPage(Page::Flirtdex, "flirtdex.reachedHeading")->isVisible());
    EXPECT_TRUE(goalCard()->findChild<QQuickItem*>(u"flirtdex.detail"_s)->property("text").toString().startsWith(
        u"✓ Dieses Flirtdex-Ziel wurde erfolgreich erreicht · "_s));

    click(goalCard());
    ASSERT_TRUE(waitDialog(true));
    // This switches "done" off in the dialog only; Escape must drop the change with the dialog.
    click(item("goalDialog.done"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog(false));
    settle(*state);
    EXPECT_EQ(titles(), (QStringList{u"Ziel erreicht"_s, u"Tanzkurs"_s})) << "Escape saves nothing";

    click(goalCard());
    ASSERT_TRUE(waitDialog(true));
    // The dialog has loaded the stored goal again, so the switch is on and one click turns it off.
    // Had the change dropped by Escape survived, this click would turn it back on and the heading
    // would stay.
    click(item("goalDialog.done"));
    click(item("goalDialog.save"));
    ASSERT_TRUE(waitDialog(false));
    settle(*state);
    EXPECT_EQ(titles(), (QStringList{u"Tanzkurs"_s}));
}

// The delete button asks first, naming the goal; Escape keeps it,
// "Löschen" removes it, and the message's "Rückgängig" brings it back.
TEST_F(FlirtdexWindow, DeletingAGoalAsksFirstWithItsTitleAndCanBeUndone)
{
    // Stored before the window loads, so the page's first read already finds the goal.
    GoalDraft goal;
    goal.title = u"Tanzkurs"_s;
    world.db().addFlirtdex(goal);
    openGoals();
    ASSERT_EQ(titles(), (QStringList{u"Tanzkurs"_s}));
    // The button's name carries the goal's id, so the same name serves the second click after
    // Escape.
    const QByteArray remove = "flirtdex.delete." + state->goals()->get(0).value(u"id"_s).toString().toUtf8();

    click(inPage(Page::Flirtdex, remove.constData()));
    ASSERT_TRUE(waitDialog(true, u"flirtdex.deleteDialog"_s));
    EXPECT_EQ(item("deleteText")->property("text").toString(), u"„Tanzkurs“ wird dauerhaft entfernt."_s);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog(false, u"flirtdex.deleteDialog"_s));
    settle(*state);
    EXPECT_EQ(titles(), (QStringList{u"Tanzkurs"_s}));

    click(inPage(Page::Flirtdex, remove.constData()));
    ASSERT_TRUE(waitDialog(true, u"flirtdex.deleteDialog"_s));
    click(item("deleteConfirm"));
    ASSERT_TRUE(waitDialog(false, u"flirtdex.deleteDialog"_s));
    // The deletion takes effect in the list at once, before the message with its undo action has
    // been answered.
    settle(*state);
    EXPECT_TRUE(titles().isEmpty());

    QQuickItem* message = item("flirtdex.message");
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(), u"Flirtdex-Ziel gelöscht."_s);
    // The flag sits on the item around the text. A message that went away by itself would take the
    // only undo button along.
    EXPECT_FALSE(message->parentItem()->property("timed").toBool()) << "no time-out with an action";
    // Using the action closes the message immediately, while the goal is back only after the next
    // read.
    click(item("flirtdex.messageAction"));
    EXPECT_FALSE(message->isVisible());
    settle(*state);
    EXPECT_EQ(titles(), (QStringList{u"Tanzkurs"_s}));
}

// A title of 2,000 characters: the question scrolls inside the window, and
// its buttons stay reachable, at 1280 and at 700 pixels.
TEST_F(FlirtdexWindow, ALongTitleLeavesTheDeleteQuestionInsideTheWindow)
{
    GoalDraft goal;
    // "Tanzkurs " has 9 characters, so 222 copies make 1998, and trimming the last blank leaves
    // 1997.
    goal.title = u"Tanzkurs "_s.repeated(222).trimmed();
    ASSERT_GE(goal.title.size(), 1990);
    world.db().addFlirtdex(goal);
    openGoals();
    const QByteArray remove = "flirtdex.delete." + state->goals()->get(0).value(u"id"_s).toString().toUtf8();
    // The wide window comes first and only cancels, because the narrow one deletes the goal that
    // both turns need.
    for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        // The click aims at a position on screen, so the layout for the new size has to be
        // finished first.
        idle();
        click(inPage(Page::Flirtdex, remove.constData()));
        ASSERT_TRUE(waitDialog(true, u"flirtdex.deleteDialog"_s));
        QObject* dialog = page->findChild<QObject*>(u"flirtdex.deleteDialog"_s);
        for (const char* name : {"deleteCancel", "deleteConfirm"}) {
            // Each button must be reachable with the Tab key and then lie inside the dialog; the
            // wait of up to a second leaves time for scrolling to end.
            ASSERT_TRUE(tabTo(item(name))) << name;
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownIn(item(name), dialog); }, 1000)) << name;
        }
        if (size.width() == 1280) {
            key(Qt::Key_Escape);
            ASSERT_TRUE(waitDialog(false, u"flirtdex.deleteDialog"_s));
            continue;
        }
        // At 700 pixels the question is really confirmed, so the button is proved to work with the
        // mouse as well.
        click(item("deleteConfirm"));
        ASSERT_TRUE(waitDialog(false, u"flirtdex.deleteDialog"_s));
        settle(*state);
        EXPECT_TRUE(titles().isEmpty());
    }
}

// "Kategorien" opens the goal categories' list on top; a category added there
// is offered by the goal dialog once the page is back.
TEST_F(FlirtdexWindow, TheCategoriesButtonOpensTheGoalCategoryList)
{
    openGoals();
    click(inPage(Page::Flirtdex, "flirtdex.categories"));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    // An overlay still sliding in would move its buttons away from under the click.
    ASSERT_TRUE(waitOverlaysStill());
    EXPECT_EQ(item("overlay.title")->property("text").toString(), u"Flirtdex-Kategorien"_s);
    // The number is taken beforehand because the store may bring categories of its own; only the
    // one added must show.
    const qsizetype before = world.db().table(u"flirtdex_categories"_s).size();
    click(item("configList.add"));
    // The dialog may not exist during the first polls, hence the check for null.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QObject* dialog = find("configList.addDialog");
        return dialog && dialog->property("opened").toBool();
    }, 3000));
    type("Reisen");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return world.db().table(u"flirtdex_categories"_s).size() == before + 1; }, 2000));
    // The dialog has to be gone before the next Escape, or the key would go to it and not to the
    // category list.
    ASSERT_TRUE(waitClosed("configList.addDialog"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays->property("empty").toBool(); }, 2000));
}

// A goal without a person found by the search opens on the goals page in its
// edit dialog; the search text stays for the way back to the hits.
TEST_F(FlirtdexWindow, ASearchHitOfAGoalWithoutAPersonOpensTheGoal)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    GoalDraft withPerson;
    withPerson.title = u"Tanzen mit Mia"_s;
    // Mia is the only person stored, so first() is sure to be her.
    withPerson.personId = world.db().persons().first().value(u"id"_s).toString();
    world.db().addFlirtdex(withPerson);
    GoalDraft alone;
    alone.title = u"Tanzkurs"_s;
    // "Salsa" stands only in this description, so the search for "salsa" must give exactly one
    // hit, whose title does not contain the word.
    alone.description = u"Salsa am Dienstag"_s;
    world.db().addFlirtdex(alone);
    // Only the window is loaded, not the goals page: the click on the hit has to build the page
    // and open the goal in it.
    load();
    shell->metaObject()->invokeMethod(shell, "handleSearch", Q_ARG(QString, u"salsa"_s));
    // A hit can exist before it is laid out, and with no width there would be nothing to click.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* hit = inPage(Page::People, "people.result.0");
        return hit && hit->isVisible() && hit->width() > 0;
    }, 5000));
    auto* people = pageItem(Page::People)->findChild<PeoplePageState*>();
    // The first hit may show while the search still runs; the count is final only after loading
    // ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !people->loading(); }, 5000));
    ASSERT_EQ(people->results()->count(), 1);
    EXPECT_EQ(inPage(Page::People, "people.resultTitle")->property("text").toString(), u"Tanzkurs"_s);
    click(inPage(Page::People, "people.result.0"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return shell->property("page").toInt() == int(Page::Flirtdex); }, 2000))
        << shell->property("page").toInt();
    // The page is built some time after the switch, so the lambda also stores it in the fixture,
    // where waitDialog looks for the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = pageItem(Page::Flirtdex)) != nullptr; }, 5000));
    ASSERT_TRUE(waitDialog(true));
    EXPECT_EQ(item("goalDialog.title")->property("text").toString(), u"Tanzkurs"_s);
    EXPECT_EQ(item("goalDialog.description")->property("text").toString(), u"Salsa am Dienstag"_s);
    EXPECT_EQ(shell->property("query").toString(), u"salsa"_s);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog(false));

    // Back to the hits; the goals page, built now, opens the goal again.
    ASSERT_NE(openPage(Page::People), nullptr);
    // The search text was kept, so the hit is there again without a new search.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* hit = inPage(Page::People, "people.result.0");
        return hit && hit->isVisible();
    }, 5000));
    click(inPage(Page::People, "people.result.0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell->property("page").toInt() == int(Page::Flirtdex); }, 2000));
    ASSERT_TRUE(waitDialog(true));
    EXPECT_EQ(item("goalDialog.title")->property("text").toString(), u"Tanzkurs"_s);
}

} // namespace
} // namespace flirtdex
