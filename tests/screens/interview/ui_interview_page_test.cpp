// The interview page in the real window: the answer dialog saves text and
// stars, Enter in the answer adds a line, and privacy mode hides everything.
#include "screens/interview/interview_page_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Works the interview page in a real window with clicks and keys, and checks both what is shown
// and what the store holds. openInterview comes before the other helpers: it saves Mia, notes the
// first question's id, loads the window and fills the pointers they use. The dialog writes to the
// store and the page reads it again, so settle stands between a save and a look at the page. The
// last test goes on to the analysis, which opens as an overlay.
class InterviewWindow : public test::Window {
protected:
    void openInterview()
    {
        world.db().savePerson({{u"name"_s, u"Mia"_s}});
        // Looks for Mia by name and not by position, since a test may have saved another person
        // before; rows with other names leave the id as it is.
        for (const Row& person : world.db().persons())
            mia = person.value(u"name"_s) == u"Mia"_s ? person.value(u"id"_s).toString() : mia;
        question = world.db().interviewQuestions().first().value(u"id"_s).toString();
        load();
        page = openPage(Page::Interview);
        ASSERT_NE(page, nullptr);
        state = page->findChild<InterviewPageState*>();
        ASSERT_NE(state, nullptr);
        settle(*state);
    }
    // Opening has ended when "opened" is true, closing only when "visible" is false, because a
    // popup stays visible during its closing transition.
    [[nodiscard]] bool waitDialog(bool open)
    {
        return QTest::qWaitFor([&] {
            QObject* popup = page->findChild<QObject*>(u"interview.answerDialog"_s);
            return popup && popup->property(open ? "opened" : "visible").toBool() == open;
        }, 3000);
    }
    // Finds the row by the question's id; the list creates its rows itself, so the result can be
    // null before the page is laid out.
    QQuickItem* questionRow()
    {
        const QByteArray name = "interview.question." + question.toUtf8();
        return inPage(Page::Interview, name.constData());
    }

    QString mia;
    QString question;
    QQuickItem* page = nullptr;
    InterviewPageState* state = nullptr;
};

// The head card is the top of the list, not pinned above it: scrolled, it
// moves up with the questions and leaves a low window to them.
TEST_F(InterviewWindow, TheHeadCardScrollsAwayWithTheQuestions)
{
    openInterview();
    window->resize(700, 800);
    QQuickItem* list = inPage(Page::Interview, "interview.list");
    QQuickItem* head = inPage(Page::Interview, "interview.headCard");
    ASSERT_TRUE(list && head && questionRow());
    idle();
    const qreal top = head->mapToScene({0, 0}).y();
    EXPECT_GE(questionRow()->mapToScene({0, 0}).y(), top + head->height()) << "the first question below the card";
    // The move is relative because a list with a header need not start at 0. Moving contentY by
    // 200 shifts everything in the list up by 200, the card included.
    list->setProperty("contentY", list->property("contentY").toReal() + 200);
    idle();
    EXPECT_DOUBLE_EQ(head->mapToScene({0, 0}).y(), top - 200);
}

TEST_F(InterviewWindow, TheAnswerDialogSavesTextAndStars)
{
    openInterview();
    ASSERT_NE(questionRow(), nullptr);
    click(questionRow());
    ASSERT_TRUE(waitDialog(true));
    EXPECT_TRUE(item("answerDialog.answerInput")->hasActiveFocus());
    ASSERT_NE(item("answerDialog.star3"), nullptr);
    // The clicks run through 3, then 5, then 0 and end at 4, the rating expected in the store
    // below.
    click(item("answerDialog.star3"));
    click(item("answerDialog.star5"));
    click(item("answerDialog.star5"));  // the same star again clears the stars
    click(item("answerDialog.star4"));
    // The stars were clicked last, so the focus is put back into the answer before typing.
    item("answerDialog.answerInput")->forceActiveFocus();
    type("Zeile eins");
    key(Qt::Key_Return);
    EXPECT_TRUE(page->findChild<QObject*>(u"interview.answerDialog"_s)->property("opened").toBool())
        << "Enter in the answer adds a line";
    type("zwei");
    click(item("answerDialog.save"));
    ASSERT_TRUE(waitDialog(false));
    settle(*state);

    // Nothing else was answered for Mia, so the first row is the answer just saved.
    const Rows answers = world.db().interviewAnswersForPerson(mia);
    EXPECT_EQ(answers.first().value(u"answer"_s), u"Zeile eins\nzwei"_s);
    EXPECT_EQ(answers.first().value(u"rating"_s).toInt(), 4);
    // The second line keeps the line break of the answer behind the stars.
    EXPECT_EQ(questionRow()->findChild<QQuickItem*>(u"interview.secondLine"_s)->property("text").toString(),
              u"★★★★ · Zeile eins\nzwei"_s);
    QQuickItem* progress = inPage(Page::Interview, "interview.progressText");
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->property("text").toString().startsWith(u"1 von "_s));

    // Escape saves nothing.
    click(questionRow());
    ASSERT_TRUE(waitDialog(true));
    // The stored rating is 4, so this click clears the stars in the dialog; had Escape saved, the
    // store would no longer hold 4.
    click(item("answerDialog.star4"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog(false));
    EXPECT_EQ(world.db().interviewAnswersForPerson(mia).first().value(u"rating"_s).toInt(), 4);
}

TEST_F(InterviewWindow, PrivacyModeHidesEveryContentButTheTitles)
{
    openInterview();
    EXPECT_TRUE(inPage(Page::Interview, "interview.list")->isVisible());
    // The shortcut goes through the shell, whose privacy flag is checked first; the page then
    // swaps its list for the hidden notice and keeps its title.
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(shell->property("privacy").toBool());
    EXPECT_FALSE(inPage(Page::Interview, "interview.list")->isVisible());
    EXPECT_TRUE(inPage(Page::Interview, "interview.hidden")->isVisible());
    EXPECT_TRUE(inPage(Page::Interview, "pageTitle")->isVisible());
}

// The analysis from the interview: the strongest match on top, one row per
// person in a list that the keyboard scrolls to the hint at its end.
TEST_F(InterviewWindow, TheAnalysisListsEveryPersonAndEndsWithTheHint)
{
    // Both persons before the window opens: a person added later can raise
    // the body count's level, whose dialog would take the click.
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    // Lena is the only person so far, so first() is her; openInterview adds Mia later.
    const QString lena = world.db().persons().first().value(u"id"_s).toString();
    const Rows questions = world.db().interviewQuestions();
    world.db().saveInterviewAnswer(lena, questions.at(0).value(u"id"_s).toString(), {}, 2);
    openInterview();
    // These answers are written while the page is open, so it has to read them before the click.
    // Mia's (5 + 4) / 2 = 4.5 beats Lena's 2, which puts Mia on top.
    world.db().saveInterviewAnswer(mia, questions.at(0).value(u"id"_s).toString(), {}, 5);
    world.db().saveInterviewAnswer(mia, questions.at(1).value(u"id"_s).toString(), {}, 4);
    settle(*state);

    click(inPage(Page::Interview, "interview.analysis"));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    QQuickItem* list = nullptr;
    // The list does not exist until the overlay has been built, and it has both rows only after
    // the analysis has read the answers.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list = item("interviewAnalysis.list");
        return list && list->isVisible() && list->property("count").toInt() == 2;
    }, 10000));
    ASSERT_TRUE(waitOverlaysStill());
    QQuickItem* topName = item("interviewAnalysis.topName");
    ASSERT_NE(topName, nullptr);
    EXPECT_EQ(topName->property("text").toString(), u"Mia"_s);
    // A negative y would mean that the list had opened already scrolled past its top.
    EXPECT_GE(topName->mapToItem(list, QPointF(0, 0)).y(), 0) << "the list starts at its top";

    // The End key works only on the item that has the focus.
    list->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_End);
    idle();
    EXPECT_TRUE(list->property("atYEnd").toBool());
    // The hint stands at the end of the list, so it is looked up after scrolling there. Lena's
    // single answer of 2 gives the average 2.0.
    QQuickItem* hint = item("interviewAnalysis.reflectionText");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->property("text").toString(),
              u"Lena liegt aktuell bei 2.0 ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen für "
              "ein faireres Bild."_s);
}

} // namespace
} // namespace flirtdex
