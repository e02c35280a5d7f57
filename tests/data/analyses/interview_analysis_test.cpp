// The interview analysis query and the page's summaries.
#include "data/analyses/analysis_fixture.h"
#include "data/store/settings_keys.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Star ratings travel from the store through interviewRatingsAnalysis, which yields one row per
// rating, into summarizeInterviewRatings, which turns the rows into averages per person and
// category and a closing remark. The query settles which ratings count and in what order; the
// summary falls back on that order when averages tie. The first two tests go through the database,
// while the last feeds rows made by hand and so checks the arithmetic alone.
class InterviewAnalysisTest : public AnalysisTest {
protected:
    // The number is padded to two digits to match the question ids: 4 gives interview_04, 50 gives
    // interview_50.
    void star(const QString& personId, int question, int stars, const QString& text = {})
    {
        db().saveInterviewAnswer(personId, u"interview_"_s + QString::number(question).rightJustified(2, u'0'), text,
                                 stars);
    }
};

TEST_F(InterviewAnalysisTest, OnePersonWithFourFiveFive)
{
    const QString anna = addPerson(u"Anna"_s);
    star(anna, 1, 4);
    star(anna, 2, 5);
    star(anna, 3, 5);
    // An answer with text but no stars must not enter the average or the count, which stays at 3
    // below.
    db().saveInterviewAnswer(anna, u"interview_04"_s, u"nur Text"_s, std::nullopt);

    const InterviewAnalysis analysis = summarizeInterviewRatings(db().interviewRatingsAnalysis());
    ASSERT_EQ(analysis.persons.size(), 1);
    const InterviewPersonSummary& top = analysis.persons.first();
    EXPECT_EQ(top.personId, anna);
    EXPECT_EQ(top.name, u"Anna"_s);
    // (4 + 5 + 5) / 3 is 4.67, shown as 4.7; the index is taken from the unrounded average, 4.67 *
    // 20 = 93.3, hence 93 and not 94.
    EXPECT_EQ(oneDecimal(top.average), u"4.7"_s);
    EXPECT_EQ(top.count, 3);
    EXPECT_EQ(top.matchIndex, 93);
    EXPECT_FALSE(analysis.reflection);
}

TEST_F(InterviewAnalysisTest, RowsFollowTheQueryAndSummariesSortStably)
{
    const QString berta = addPerson(u"Berta"_s, {{u"contact_ended"_s, 1}});
    const QString anna = addPerson(u"Anna"_s);
    const QString nameless = addPerson(u"x"_s);
    db().savePerson({{u"id"_s, nameless}, {u"name"_s, u""_s}});
    // Aaron would lead both the row order and the ranking with his 5 stars, so a deleted person
    // slipping through shows up at once.
    const QString gone = addPerson(u"Aaron"_s);
    const QString clara = addPerson(u"Clara"_s);
    // Question 2 is answered before question 1, so the expected 3 before 2 proves sorting by
    // position and not by time of entry.
    star(berta, 2, 2);
    star(berta, 1, 3);
    star(anna, 1, 4);
    star(nameless, 1, 4);
    star(gone, 1, 5);
    star(clara, 50, 1);
    db().softDeletePerson(gone);
    // Answers to a switched-off question still count.
    db().update(u"interview_questions"_s, u"interview_50"_s, {{u"active"_s, 0}});

    const QList<InterviewRating> rows = db().interviewRatingsAnalysis();
    QStringList seen;
    for (const InterviewRating& row : rows)
        seen << row.personName + u':' + QString::number(row.rating);
    // By stored name (the empty name first), then by question position.
    EXPECT_EQ(seen, (QStringList{u"Ohne Namen:4"_s, u"Anna:4"_s, u"Berta:3"_s, u"Berta:2"_s, u"Clara:1"_s}));
    EXPECT_EQ(rows.first().personId, nameless);
    EXPECT_EQ(rows[2].personId, berta);
    // Berta is stored with contact_ended 1, yet the row says false until the negative events
    // setting is switched on further down.
    EXPECT_FALSE(rows[2].contactEnded);
    EXPECT_EQ(rows[2].question, db().interviewQuestions().first().value(u"question"_s).toString());
    EXPECT_EQ(rows[2].category, db().interviewQuestions().first().value(u"category"_s).toString());

    InterviewAnalysis analysis = summarizeInterviewRatings(rows);
    QStringList ranking;
    for (const auto& person : analysis.persons)
        ranking << person.name + u' ' + oneDecimal(person.average) + u' ' + QString::number(person.matchIndex)
                       + (person.contactEnded ? u" ⛔"_s : QString());
    // The two averages of 4.0 keep their row order, which needs a stable sort. Berta has (3 + 2) /
    // 2 = 2.5, index 50.
    EXPECT_EQ(ranking, (QStringList{u"Ohne Namen 4.0 80"_s, u"Anna 4.0 80"_s, u"Berta 2.5 50"_s, u"Clara 1.0 20"_s}));
    EXPECT_EQ(analysis.reflection, u"Clara liegt aktuell bei 1.0 ★. Wenige Bewertungen sind nur ein Hinweis – "
                                   "ergänze weitere Fragen für ein faireres Bild."_s);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(analysis.categories.isEmpty());
    for (qsizetype i = 1; i < analysis.categories.size(); ++i)
        EXPECT_GE(analysis.categories[i - 1].average, analysis.categories[i].average);

    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    analysis = summarizeInterviewRatings(db().interviewRatingsAnalysis());
    EXPECT_TRUE(analysis.persons[2].contactEnded);
    EXPECT_FALSE(analysis.persons[1].contactEnded);
}

TEST(InterviewSummary, CategoriesAndMatchIndex)
{
    const auto row = [](const char* person, const char* category, int rating) {
        return InterviewRating{QString::fromUtf8(person), QString::fromUtf8(person), false,
                               QString::fromUtf8(category), u"Frage"_s, rating};
    };
    // Humor is (5 + 5) / 2, Werte (3 + 5) / 2 and Alltag a single 4. By person, A has 8 / 2 = 4.0
    // and B 14 / 3, so B leads although A's rows come first.
    const InterviewAnalysis analysis = summarizeInterviewRatings(
        {row("A", "Werte", 3), row("A", "Humor", 5), row("B", "Werte", 5), row("B", "Alltag", 4), row("B", "Humor", 5)});
    QStringList categories;
    for (const auto& category : analysis.categories)
        categories << category.name + u' ' + oneDecimal(category.average);
    // Humor 5.0, then Werte and Alltag both 4.0 in the order first met.
    EXPECT_EQ(categories, (QStringList{u"Humor 5.0"_s, u"Werte 4.0"_s, u"Alltag 4.0"_s}));
    EXPECT_EQ(analysis.persons.first().name, u"B"_s);
    EXPECT_TRUE(analysis.reflection->startsWith(u"A liegt aktuell bei 4.0 ★."_s));

    EXPECT_TRUE(summarizeInterviewRatings({}).persons.isEmpty());
    EXPECT_EQ(matchIndex(5.0), 100);
    EXPECT_EQ(matchIndex(3.5), 70);
    // 3.125 * 20 is exactly 62.5, so this pins down that a half rounds up.
    EXPECT_EQ(matchIndex(3.125), 63);
    EXPECT_EQ(matchIndex(14.0 / 3), 93);
}

} // namespace
} // namespace flirtdex::test
