// The goals page's states on a real store: the list with its reached
// section, the priority colours, and the goal dialog's new and edit forms.
#include "data/store/sqlite_wrap.h"
#include "screens/flirtdex/flirtdex_page_state.h"
#include "screens/flirtdex/goal_dialog_state.h"
#include "states/privacy.h"
#include "support/settle.h"
#include "support/world.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;
using namespace std::chrono_literals;

// Drives the goals page state and the goal dialog state on one store, without a window. The dialog
// writes to the store and the page reads its list from there, so a test saves or deletes first,
// calls settle and only then compares the rows. The page reads nothing until show activates it,
// which one test uses to ask for a goal before the first read. A model tester watches the page's
// list through every change. The colour and status rules at the end of the dialog tests are static
// functions and need no store.
class GoalStates : public ::testing::Test {
protected:
    // The page and dialog members are built before this body opens the store, so their
    // constructors run on a store that is not open yet. EXPECT is used because GoogleTest's ASSERT
    // macros cannot be used in a constructor.
    GoalStates()
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
    }
    void show()
    {
        page.setActive(true);
        settle(page);
    }
    // Adds a goal through the dialog, a second after the one before.
    void addGoal(const QString& title)
    {
        // The step gives each goal a time of its own; the list puts the newest goal first, and two
        // goals with the same time would leave that order open.
        world.clock().advance(1s);
        dialog.loadNew();
        ASSERT_TRUE(dialog.save(title, u"  "_s));
    }
    [[nodiscard]] QStringList shown() const
    {
        QStringList list;
        // The rows include the heading of the reached section, so "Ziel erreicht" turns up in this
        // list like a goal's title.
        for (const Row& row : page.goals()->rows())
            list << row.value(u"title").toString();
        return list;
    }
    [[nodiscard]] QVariantMap goal(const QString& title) const
    {
        // Returns the first row with this title, or an empty map when there is none.
        for (int i = 0; i < page.goals()->count(); ++i) {
            if (page.goals()->get(i).value(u"title"_s) == title)
                return page.goals()->get(i);
        }
        return {};
    }

    // The order of these members matters: page and dialog take the world's store and the tester
    // takes the page's model, and destruction runs the other way round.
    test::World world;
    FlirtdexPageState page{world.db()};
    GoalDialogState dialog{world.db()};
    // Fatal ends the run at the first inconsistent row count or model signal, even when the titles
    // compared later would look right.
    QAbstractItemModelTester tester{page.goals(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(GoalStates, ReachingAGoalMovesItBelowTheHeadingAndBackWhenUnmarked)
{
    show();
    EXPECT_TRUE(page.empty());
    addGoal(u"Tanzkurs"_s);
    addGoal(u"Kochen"_s);
    settle(page);
    EXPECT_EQ(shown(), (QStringList{u"Kochen"_s, u"Tanzkurs"_s}));

    // The dialog edits the row map as the list holds it, so the list must be settled before the
    // row is looked up.
    dialog.loadGoal(goal(u"Tanzkurs"_s));
    EXPECT_FALSE(dialog.done());
    dialog.setDone(true);
    ASSERT_TRUE(dialog.save(u"Tanzkurs"_s, {}));
    settle(page);
    // The open goal stays on top, the heading takes row 1 and the reached goal row 2. The heading
    // exists only while some goal is reached, as the last comparison of the titles shows.
    EXPECT_EQ(shown(), (QStringList{u"Kochen"_s, u"Ziel erreicht"_s, u"Tanzkurs"_s}));
    const Row reached(goal(u"Tanzkurs"_s));
    EXPECT_EQ(GoalListModel::detailPartsOf(reached).first(), u"✓ Dieses Flirtdex-Ziel wurde erfolgreich erreicht"_s);

    dialog.loadGoal(goal(u"Tanzkurs"_s));
    EXPECT_TRUE(dialog.done());
    dialog.setDone(false);
    ASSERT_TRUE(dialog.save(u"Tanzkurs"_s, {}));
    settle(page);
    EXPECT_EQ(shown(), (QStringList{u"Kochen"_s, u"Tanzkurs"_s}));
    EXPECT_EQ(goal(u"Tanzkurs"_s).value(u"status"_s), u"aktiv"_s);
}

// The confirm button waits for a title, with a hint; a blank one saves nothing.
TEST_F(GoalStates, ABlankTitleSavesNothingAndDeletingRemovesAtOnce)
{
    show();
    dialog.loadNew();
    EXPECT_FALSE(dialog.canSave());
    EXPECT_EQ(dialog.titleHint(), u"Bitte gib einen Titel ein."_s);
    dialog.setTypedTitle(u" \n "_s);
    EXPECT_FALSE(dialog.canSave());
    dialog.setTypedTitle(u"Kochen"_s);
    EXPECT_TRUE(dialog.canSave());
    EXPECT_EQ(dialog.titleHint(), QString());
    // The typed title is still "Kochen" and canSave is true here, yet save refuses: it judges the
    // title passed to it, not the typed one.
    EXPECT_FALSE(dialog.save(u"   "_s, u"Text"_s));
    addGoal(u"Kochen"_s);
    settle(page);
    dialog.loadGoal(goal(u"Kochen"_s));
    EXPECT_TRUE(dialog.canSave()) << "the stored title";
    dialog.setTypedTitle(QString());
    EXPECT_FALSE(dialog.canSave());
    EXPECT_FALSE(dialog.save(u"  "_s, {}));
    EXPECT_EQ(shown(), (QStringList{u"Kochen"_s}));
    EXPECT_EQ(page.deleteQuestion(0).join(QString()), u"„Kochen“ wird dauerhaft entfernt."_s);
    // The privacy switch is a single instance shared by the whole process, so it is turned off
    // again before the comparison and later tests start without it.
    Privacy::instance()->setOn(true);
    const QString hidden = page.deleteQuestion(0).join(QString());
    Privacy::instance()->setOn(false);
    EXPECT_EQ(hidden, u"„Privater Eintrag“ wird dauerhaft entfernt."_s);
    page.deleteGoal(goal(u"Kochen"_s).value(u"id"_s).toString());
    settle(page);
    EXPECT_TRUE(page.empty());
}

TEST_F(GoalStates, TheDialogOffersPersonsWithTheEndedMarkAndKeepsChoices)
{
    world.db().setSetting(u"negative_events_enabled"_s, u"true"_s);
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    // Mia becomes the newer record, so an order by latest change would put her before Lena and the
    // checks below would notice.
    world.clock().advance(1s);
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"contact_ended"_s, 1}});
    // The tag goes in before loadNew so that tagChoices has an entry for the first() call below.
    sql::exec(world.db().db(), "INSERT INTO tags(id,name) VALUES('t1','Mut')");
    dialog.loadNew();
    EXPECT_EQ(dialog.heading(), u"Neues Flirtdex-Ziel"_s);
    EXPECT_EQ(dialog.confirmLabel(), u"Erstellen"_s);
    EXPECT_EQ(dialog.priorityIndex(), 1);
    EXPECT_EQ(dialog.categoryIndex(), dialog.categoryChoices().isEmpty() ? -1 : 0);
    const QVariantList persons = dialog.personChoices();
    // Two persons and the entry for no person, which takes index 0; that is why choosing index 1
    // below means Lena.
    ASSERT_EQ(persons.size(), 3);
    EXPECT_EQ(persons.at(0).toMap().value(u"name"_s), u"Keine Person verknüpfen"_s);
    // By name, not by the newest change.
    EXPECT_EQ(persons.at(1).toMap().value(u"name"_s), u"Lena"_s);
    EXPECT_EQ(persons.at(2).toMap().value(u"name"_s), u"⛔ Mia"_s);

    // The index counts from 0 and the stored priority from 1: index 3 is saved as 4 and loaded
    // back as index 3.
    dialog.choosePriority(3);
    dialog.choosePerson(1);
    const QString tag = dialog.tagChoices().first().toMap().value(u"id"_s).toString();
    dialog.setTagSelected(tag, true);
    // Title and description are both stored without the blanks around them.
    ASSERT_TRUE(dialog.save(u" Mutig sein "_s, u" ja "_s));
    show();
    const QVariantMap saved = goal(u"Mutig sein"_s);
    EXPECT_EQ(saved.value(u"priority"_s).toInt(), 4);
    EXPECT_EQ(saved.value(u"person_name"_s), u"Lena"_s);
    EXPECT_EQ(saved.value(u"description"_s), u"ja"_s);
    EXPECT_EQ(saved.value(u"tag_names"_s), u"Mut"_s);

    dialog.loadGoal(saved);
    EXPECT_EQ(dialog.heading(), u"Flirtdex-Ziel bearbeiten"_s);
    EXPECT_EQ(dialog.priorityIndex(), 3);
    EXPECT_EQ(dialog.personIndex(), 1);
    EXPECT_TRUE(dialog.tagChoices().first().toMap().value(u"selected"_s).toBool());
}

TEST(GoalListModelRules, PriorityColoursAndStatusLine)
{
    EXPECT_EQ(GoalListModel::priorityColor(1), QColor(0xFF4CAF50));
    // A missing priority and one outside the range, such as 7, share the same fallback colour.
    EXPECT_EQ(GoalListModel::priorityColor(QVariant()), QColor(0xFF2196F3));
    EXPECT_EQ(GoalListModel::priorityColor(7), QColor(0xFF2196F3));
    EXPECT_EQ(GoalListModel::priorityColor(3), QColor(0xFFFF9800));
    EXPECT_EQ(GoalListModel::priorityColor(4), QColor(0xFFF44336));
    // The status "Idee" counts as still in progress. The empty person adds nothing, and as the
    // parts are joined with an empty string, each separator comes from the parts themselves.
    const Row open{{u"status"_s, u"Idee"_s}, {u"category_name"_s, u"Dating"_s}, {u"person_name"_s, {}},
                   {u"tag_names"_s, u"a, b"_s}};
    EXPECT_EQ(GoalListModel::detailPartsOf(open).join(QString()),
              u"◷ Dieses Flirtdex-Ziel ist noch in Arbeit · Dating · a, b"_s);
}

// A goal asked for by the search opens once the list that holds it is read:
// asked before the first read, after it, and for a goal that is gone.
TEST_F(GoalStates, AGoalAskedForOpensOnceItsListIsRead)
{
    addGoal(u"Tanzkurs"_s);
    addGoal(u"Kochen"_s);
    QSignalSpy opened(&page, &FlirtdexPageState::goalOpenRequested);
    // The store lists the newest goal first, so the last row is the older "Tanzkurs".
    const QString tanzkurs = world.db().flirtdex().last().value(u"id"_s).toString();
    ASSERT_EQ(world.db().flirtdex().size(), 2);
    // The page is not active yet, so the request has to wait inside it until show brings the first
    // read.
    page.focusOn(tanzkurs);
    EXPECT_EQ(opened.count(), 0) << "nothing read yet";
    show();
    ASSERT_EQ(opened.count(), 1);
    // The signal carries a row number, not an id, so it is turned back into an id through the
    // list.
    EXPECT_EQ(page.goals()->get(opened.first().at(0).toInt()).value(u"id"_s), tanzkurs);

    page.focusOn(page.goals()->get(0).value(u"id"_s).toString());
    ASSERT_EQ(opened.count(), 2) << "a current list opens it at once";
    EXPECT_EQ(opened.last().at(0).toInt(), 0);

    // Neither an unknown nor an empty id may open anything or stay pending; the read caused by
    // "Reisen" below would reveal a request that was still waiting.
    page.focusOn(u"no-such-goal"_s);
    page.focusOn(QString());
    settle(page);
    EXPECT_EQ(opened.count(), 2);
    addGoal(u"Reisen"_s);
    settle(page);
    EXPECT_EQ(opened.count(), 2) << "a goal that was not there is not opened by a later read";
}

} // namespace
} // namespace flirtdex
