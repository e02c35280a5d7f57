// The interview page, its answer dialog and the analysis page on a real
// store: answered counts, the shown person, stars that toggle, the ranking.
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/interview/interview_analysis_state.h"
#include "screens/interview/interview_answer_state.h"
#include "screens/interview/interview_page_state.h"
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

// Checks the interview states on a store, without a window. Answers reach the store through the
// answer state or directly, and the page and the analysis then read them again, so a test calls
// settle, or waits until loading ends, before it compares. The fixture opens the store and takes
// the question list once; persons are added a second apart, which keeps the newest one first. The
// second line of a question is a static function and is checked from a table of cases.
struct LineCase {
    const char* name;
    QVariant answer;
    QVariant rating;
    QString line;
};

class SecondLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SecondLineTest, ShowsStarsTextOrTheHint)
{
    EXPECT_EQ(InterviewListModel::secondLine(GetParam().answer, GetParam().rating), GetParam().line);
}

// An empty variant means no answer or no rating. A rating of 3 alone gives three stars, " offen "
// loses its blanks, and a 2 with text gives both with a dot between. The names become part of the
// test names, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondLineTest,
    ::testing::Values(LineCase{"Unanswered", {}, {}, u"Noch nicht beantwortet – zum Ausfüllen antippen."_s},
                      LineCase{"StarsOnly", {}, 3, u"★★★"_s},
                      LineCase{"TextOnly", u" offen "_s, {}, u"offen"_s},
                      LineCase{"Both", u"offen"_s, 2, u"★★ · offen"_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

class InterviewStates : public ::testing::Test {
protected:
    // The questions can be read only after the store is open; none of the tests add questions, so
    // this copy holds for the whole test.
    InterviewStates()
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        questions = world.db().interviewQuestions();
    }
    // Returns the new person's id. The store lists the newest person first, so the clock has to
    // move on before the save for first() to be the person just added.
    QString addPerson(const QString& name, QVariantMap columns = {})
    {
        world.clock().advance(1s);
        columns.insert(u"name"_s, name);
        world.db().savePerson(columns);
        return world.db().persons().first().value(u"id"_s).toString();
    }
    // Counts in the store's order, which need not be the order on the page; positionOf turns the
    // id into a place in the list.
    [[nodiscard]] QString questionId(int i) const { return questions.at(i).value(u"id"_s).toString(); }
    void show()
    {
        page.setActive(true);
        settle(page);
    }
    // The page gives its line in parts, which filledLine puts together as German text unless
    // another language is passed.
    [[nodiscard]] QString progressText() const { return filledLine(page.progressParts()); }
    // The list position of a question.
    [[nodiscard]] int positionOf(const QString& id) const { return page.questions()->indexOfKey(id); }

    // The page is built on the world's store and the tester on the page's model, so these members
    // must keep their order.
    test::World world;
    Rows questions;
    InterviewPageState page{world.db()};
    QAbstractItemModelTester tester{page.questions(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(InterviewStates, CountsAnswersAndRemovesAnEmptyOne)
{
    const QString mia = addPerson(u"Mia"_s);
    show();
    ASSERT_FALSE(questions.isEmpty());
    const QString total = QString::number(questions.size());
    EXPECT_EQ(progressText(), u"0 von "_s + total + u" Fragen beantwortet"_s);

    InterviewAnswerState answer(world.db());
    // The answer state starts from the row map of the page, which brings any stored text and stars
    // with it.
    answer.loadQuestion(mia, page.questionAt(positionOf(questionId(0))));
    answer.pressStar(4);
    answer.pressStar(4);
    EXPECT_EQ(answer.rating(), 0) << "the same star twice clears the rating";
    answer.pressStar(2);
    // Two stars fill the first two of the five places.
    EXPECT_EQ(answer.filled(), (QVariantList{true, true, false, false, false}));
    ASSERT_TRUE(answer.save(u"  gern  "_s));
    settle(page);
    EXPECT_EQ(progressText(), u"1 von "_s + total + u" Fragen beantwortet"_s);
    // The progress is a fraction from 0 to 1, not a percentage.
    EXPECT_DOUBLE_EQ(page.progress(), 1.0 / questions.size());
    const QVariantMap row = page.questionAt(positionOf(questionId(0)));
    EXPECT_EQ(row.value(u"answer"_s), u"gern"_s);
    EXPECT_EQ(row.value(u"rating"_s).toInt(), 2);

    answer.loadQuestion(mia, row);
    EXPECT_EQ(answer.answer(), u"gern"_s);
    // The stored rating is 2, so pressing the second star clears it to 0. With blank text as well
    // nothing is left of the answer, and the question no longer counts as answered.
    answer.pressStar(2);
    ASSERT_TRUE(answer.save(u"   "_s));
    settle(page);
    EXPECT_EQ(progressText(), u"0 von "_s + total + u" Fragen beantwortet"_s);
}

TEST_F(InterviewStates, ShowsTheFirstPersonWhenTheChosenOneLeavesAndHidesInPrivacyMode)
{
    show();
    EXPECT_TRUE(page.noPersons());
    EXPECT_EQ(page.subtitle(), u"Private Reflexion für erwachsene, einvernehmliche Begegnungen."_s);
    world.db().setSetting(u"negative_events_enabled"_s, u"true"_s);
    const QString lena = addPerson(u"Lena"_s);
    const QString mia = addPerson(u"Mia"_s, {{u"contact_ended"_s, 1}});
    settle(page);
    // The choice lists the names in order; the first is shown.
    EXPECT_EQ(page.personId(), lena);
    EXPECT_FALSE(page.ended());
    EXPECT_EQ(page.personChoices().at(1).toMap().value(u"name"_s), u"⛔ Mia"_s);
    // Index 1 is Mia because the choice is ordered by name, with Lena at 0; unlike in the goal
    // dialog there is no entry for nobody.
    page.choosePerson(1);
    settle(page);
    EXPECT_EQ(page.personId(), mia);
    EXPECT_TRUE(page.ended());

    // Here privacy is set on the page itself and not through the shared switch.
    page.setPrivacy(true);
    EXPECT_TRUE(page.hidden());
    EXPECT_FALSE(page.contentShown());
    page.setPrivacy(false);

    // The chosen person is the one removed, so the page must fall back to the first one left.
    world.db().softDeletePerson(mia);
    settle(page);
    EXPECT_EQ(page.personId(), lena);
}

TEST_F(InterviewStates, FoldingACategoryKeepsItsHeadOnly)
{
    addPerson(u"Mia"_s);
    show();
    const QString category = questions.first().value(u"category"_s).toString();
    const int before = page.questions()->count();
    // The person choice is announced only when the persons change: a new
    // list would reset the choice box.
    QSignalSpy persons(&page, &InterviewPageState::personsChanged);
    // Folding may take away only the questions of this category, so the count drops by exactly
    // their number and any head row stays.
    page.toggleCategory(category);
    int inCategory = 0;
    // as_const keeps the loop from detaching the shared Qt container, which would copy it.
    for (const Row& question : std::as_const(questions))
        inCategory += question.value(u"category"_s).toString() == category ? 1 : 0;
    EXPECT_EQ(page.questions()->count(), before - inCategory);
    page.toggleCategory(category);
    EXPECT_EQ(page.questions()->count(), before);
    page.reload();
    settle(page);
    // Neither the two folds nor a reload that found the same persons may have been announced; only
    // the new person below is, once.
    EXPECT_EQ(persons.count(), 0);
    addPerson(u"Lena"_s);
    settle(page);
    EXPECT_EQ(persons.count(), 1);
    EXPECT_EQ(page.personChoices().size(), 2);
}

TEST_F(InterviewStates, TheAnalysisRanksPersonsAndFollowsChanges)
{
    const QString lena = addPerson(u"Lena"_s);
    const QString mia = addPerson(u"Mia"_s);
    // Mia's stars average (4 + 5) / 2 = 4.5, which is 90% of 5. The third answer has text but no
    // rating, so it stays out of the average and only two questions count as rated.
    world.db().saveInterviewAnswer(mia, questionId(0), {}, 4);
    world.db().saveInterviewAnswer(mia, questionId(1), {}, 5);
    world.db().saveInterviewAnswer(mia, questionId(2), u"nur Text"_s, std::nullopt);

    InterviewAnalysisState analysis(world.db());
    analysis.setActive(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !analysis.loading(); }, 10000));
    EXPECT_EQ(analysis.topName(), u"Mia"_s);
    EXPECT_EQ(filledLine(analysis.topParts()), u"4.5 / 5 ★ · 2 bewertete Fragen · Match-Index 90%"_s);
    // The same parts give the Italian line, so the language is chosen when the line is put
    // together and not when the analysis is read.
    EXPECT_EQ(filledLine(analysis.topParts(), l10n::italianText), u"4.5 / 5 ★ · 2 domande valutate · Indice match 90%"_s);
    // Lena has no stars yet, so there is no weaker match for the hint to name.
    EXPECT_TRUE(analysis.reflectionParts().isEmpty());

    // A change while open: Lena's stars arrive and the page sums up again.
    world.db().saveInterviewAnswer(lena, questionId(0), {}, 2);
    world.db().saveInterviewAnswer(lena, questionId(1), {}, 3);
    // Loading alone is not enough: it can still be false before the change has been noticed, so
    // the wait also asks for the second row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !analysis.loading() && analysis.ranking()->count() == 2; }, 10000));
    // Lena's (2 + 3) / 2 = 2.5 puts her second: row 1 in the list, but place 2, since places count
    // from 1.
    const Row second = analysis.ranking()->rows().at(1);
    EXPECT_EQ(second.value(u"id"_s).toString(), lena);
    EXPECT_EQ(second.value(u"place"_s).toInt(), 2);
    EXPECT_EQ(second.value(u"trailing"_s), u"2.5 ★"_s);
    EXPECT_EQ(filledLine(second.value(u"subtitleParts"_s).toList()), u"2 bewertete Fragen"_s);
    EXPECT_EQ(filledLine(analysis.reflectionParts()),
              u"Lena liegt aktuell bei 2.5 ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen für "
              "ein faireres Bild."_s);
}

} // namespace
} // namespace flirtdex
