// The compatibility analysis: factors, score, data basis, lines and order.
#include "data/analyses/analysis_fixture.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"

#include <QRandomGenerator>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// A person row with only a name.
CompatibilityPerson namedPerson(const QString& name)
{
    return CompatibilityPerson::fromRow({{u"id"_s, u"p1"_s}, {u"name"_s, name}, {u"favorite"_s, 0},
                                         {u"contact_ended"_s, 0}, {u"score"_s, QVariant()}});
}

// Every profile item filled, every signal at its best.
CompatibilityInput perfectInput()
{
    CompatibilityInput input;
    // Five of the six profile items come from this row: name, status, place, notes and picture.
    // The sixth is hasTags below.
    input.person = CompatibilityPerson::fromRow({{u"id"_s, u"p1"_s},        {u"name"_s, u"Anna"_s},       {u"status_id"_s, u"s"_s},
                    {u"location"_s, u"Wien"_s}, {u"notes"_s, u"Notiz"_s},      {u"profile_image"_s, u"a.jpg"_s},
                    {u"favorite"_s, 1},         {u"score"_s, 10.0},            {u"contact_ended"_s, 0}});
    // Each entry is value, minimum and maximum, so both reach the top of their own range. The
    // average shown in the text is not taken from these but from the person's score, 10.0.
    input.ratings = {{10, 0, 10}, {5, 1, 5}};
    input.interview = StarTally::of({5, 5});
    input.interviewHasText = true;
    // One entry more than the five at which the activity factor is full.
    input.timeline = StarTally::of({5, 5, 5, 5, 5, 5});
    // A reached goal counts as 100% whatever its progress says, 0 or none, and the status is
    // matched without regard to case.
    input.goals = {{u"Erreicht"_s, 0.0}, {u"erreicht"_s, std::nullopt}};
    input.hasTags = true;
    return input;
}

TEST(Compatibility, NameOnly)
{
    CompatibilityInput input;
    input.person = namedPerson(u"Anna"_s);
    const CompatibilityProfile profile = compatibilityProfile(input);
    EXPECT_EQ(profile.name, u"Anna"_s);
    // Only factors that have data enter the weighted mean: completeness alone gives (12 × 1/6) /
    // 12, or 16.7%. The data basis is the sum of the weights present, here 12.
    EXPECT_EQ(oneDecimal(profile.score), u"16.7"_s);
    EXPECT_DOUBLE_EQ(profile.dataBasis, 12);
    ASSERT_EQ(profile.factors.size(), 1);
    EXPECT_EQ(profile.factors[0].label, u"Profilvollständigkeit"_s);
    EXPECT_DOUBLE_EQ(profile.factors[0].weight, 12);
    EXPECT_DOUBLE_EQ(profile.factors[0].value, 1.0 / 6);
    EXPECT_TRUE(profile.strengths.isEmpty());
    EXPECT_EQ(germanTexts(profile.frictions),
              QStringList{u"Profilvollständigkeit: 1 von 6 hilfreichen Profilangaben vorhanden"_s});
    // Ratings, interview, timeline and goals add one line each when they have no data, and the
    // profile items share one with their number. A person who is not a favourite gets no line for
    // it.
    EXPECT_EQ(germanTexts(profile.missing), (QStringList{u"Keine Profilbewertungen"_s, u"Keine Interview-Bewertungen"_s,
                                            u"Keine Timeline-Einträge"_s, u"Keine verknüpften Flirtdex-Ziele"_s,
                                            u"5 Profilangaben fehlen"_s}));
    EXPECT_FALSE(profile.contactEnded);
}

TEST(Compatibility, EverythingPerfect)
{
    const CompatibilityProfile profile = compatibilityProfile(perfectInput());
    EXPECT_DOUBLE_EQ(profile.score, 100);
    EXPECT_DOUBLE_EQ(profile.dataBasis, 100);
    // Seven factors but six lines: the favourite mark enters the score without being listed as a
    // strength.
    EXPECT_EQ(germanTexts(profile.strengths),
              (QStringList{u"Profilbewertungen: Ø 10.0 / 10 aus 2 Kategorien"_s,
                           u"Interview-Sterne: Ø 5.0 / 5 aus 2 Antworten"_s,
                           u"Gemeinsame Aktivität: 6 Timeline-Einträge"_s,
                           u"Timeline-Bewertungen: Ø 5.0 / 5 aus 6 Einträgen"_s,
                           u"Flirtdex-Fortschritt: 2 verknüpfte Ziele · 100% Fortschritt"_s,
                           u"Profilvollständigkeit: 6 von 6 hilfreichen Profilangaben vorhanden"_s}));
    EXPECT_TRUE(profile.frictions.isEmpty());
    EXPECT_TRUE(profile.missing.isEmpty());
    ASSERT_EQ(profile.factors.size(), 7);
    EXPECT_EQ(profile.factors[6].label, u"Favoriten-Signal"_s);
    EXPECT_EQ(profile.factors[6].detail.german(), u"Als Favorit markiert"_s);
    // Six or more entries still give a value of 1.
    EXPECT_DOUBLE_EQ(profile.factors[2].value, 1);
}

// One change to the perfect input and what it does to one factor. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct FactorCase {
    const char* name;
    std::function<void(CompatibilityInput&)> change;
    const char* label;
    double value;
    const char* detail;
    const char* listedAs;  // "strength", "friction" or "neither"
    const char* missingLine;  // nullptr: no missing line for it
};

class Factor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(Factor, ValueDetailAndLines)
{
    const FactorCase& c = GetParam();
    CompatibilityInput input = perfectInput();
    c.change(input);
    const CompatibilityProfile profile = compatibilityProfile(input);
    const QString label = QString::fromUtf8(c.label);
    const auto factor = std::find_if(profile.factors.begin(), profile.factors.end(),
                                     [&](const CompatibilityFactor& f) { return f.label == label; });
    ASSERT_NE(factor, profile.factors.end()) << c.label;
    EXPECT_NEAR(factor->value, c.value, 1e-12);
    EXPECT_EQ(factor->detail.german(), QString::fromUtf8(c.detail));
    const QString line = label + u": "_s + factor->detail.german();
    const std::string listed = c.listedAs;
    // Comparing both sides as booleans checks absence as well: for "neither" the line must be in
    // neither list.
    EXPECT_EQ(germanTexts(profile.strengths).contains(line), listed == "strength");
    EXPECT_EQ(germanTexts(profile.frictions).contains(line), listed == "friction");
    if (c.missingLine)
        EXPECT_TRUE(germanTexts(profile.missing).contains(QString::fromUtf8(c.missingLine))) << germanTexts(profile.missing).join(u'|').toStdString();
    else
        EXPECT_TRUE(profile.missing.isEmpty()) << germanTexts(profile.missing).join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Analyses, Factor,
    ::testing::Values(
        FactorCase{"EqualRangeCountsHalf", [](auto& in) { in.ratings = {{5, 5, 5}}; }, "Profilbewertungen", 0.5,
                   "Ø 10.0 / 10 aus 1 Kategorien", "neither", nullptr},
        FactorCase{"RatingsAboveTheRangeAreClamped", [](auto& in) { in.ratings = {{15, 0, 10}, {12, 0, 10}}; },
                   "Profilbewertungen", 1, "Ø 10.0 / 10 aus 2 Kategorien", "strength", nullptr},
        FactorCase{"MissingScoreReadsZero",
                   [](auto& in) {
                       // The value comes from the ratings, 2 of 10 or 0.2, but the text prints the
                       // person's score, where a missing one reads 0.0.
                       in.person.score = std::nullopt;
                       in.ratings = {{2, 0, 10}};
                   },
                   "Profilbewertungen", 0.2, "Ø 0.0 / 10 aus 1 Kategorien", "friction", nullptr},
        FactorCase{"StarsOf375AreAStrength", [](auto& in) { in.timeline = StarTally::of({4, 4, 4, 3, std::nullopt}); },
                   "Timeline-Bewertungen", 0.75, "Ø 3.8 / 5 aus 4 Einträgen", "strength", nullptr},
        FactorCase{"StarsOf225AreNeither", [](auto& in) { in.timeline = StarTally::of({2, 2, 3, 2}); }, "Timeline-Bewertungen",
                   0.45, "Ø 2.3 / 5 aus 4 Einträgen", "neither", nullptr},
        FactorCase{"EntriesWithoutStars", [](auto& in) { in.timeline = StarTally::of({std::nullopt, std::nullopt}); },
                   "Gemeinsame Aktivität", 0.4, "2 Timeline-Einträge", "friction", "Timeline-Einträge ohne Sterne"},
        FactorCase{"InterviewTextWithoutStars", [](auto& in) { in.interview = StarTally::of({std::nullopt}); },
                   "Profilvollständigkeit", 1, "6 von 6 hilfreichen Profilangaben vorhanden", "strength",
                   "Interview-Sterne fehlen (Text wird nicht automatisch bewertet)"},
        FactorCase{"NoInterviewText",
                   [](auto& in) {
                       // With no stars in the tally, interviewHasText alone picks the missing
                       // line; compare the case above, where the text is there.
                       in.interview = StarTally::of({std::nullopt});
                       in.interviewHasText = false;
                   },
                   "Profilvollständigkeit", 1, "6 von 6 hilfreichen Profilangaben vorhanden", "strength",
                   "Keine Interview-Bewertungen"},
        FactorCase{"GoalProgressRoundsHalfUp",
                   [](auto& in) { in.goals = {{u"aktiv"_s, 57.0}, {u"Idee"_s, 0.0}}; },
                   "Flirtdex-Fortschritt", 0.285, "2 verknüpfte Ziele · 29% Fortschritt", "friction", nullptr},
        FactorCase{"BlankItemsAreMissing",
                   [](auto& in) {
                       // A blank, a null string and a missing tag each count as absent, leaving
                       // name, status and notes: 3 of 6.
                       in.person.location = u" "_s;
                       in.person.profileImage = QString();
                       in.hasTags = false;
                   },
                   "Profilvollständigkeit", 0.5, "3 von 6 hilfreichen Profilangaben vorhanden", "neither",
                   "3 Profilangaben fehlen"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct PenaltyCase {
    int negativeEvents;
    bool contactEnded;
    double score;
    QStringList frictions;
};

class Penalty : public ::testing::TestWithParam<PenaltyCase> {};

TEST_P(Penalty, ScoreAndFrictions)
{
    const PenaltyCase& c = GetParam();
    CompatibilityInput input = perfectInput();
    input.negativeEvents = c.negativeEvents;
    input.person.contactEnded = c.contactEnded;
    const CompatibilityProfile profile = compatibilityProfile(input);
    EXPECT_DOUBLE_EQ(profile.score, c.score);
    EXPECT_EQ(germanTexts(profile.frictions), c.frictions);
    EXPECT_EQ(profile.contactEnded, c.contactEnded);
    // Penalties change the score but are no factors, so the data basis keeps its full weight.
    EXPECT_DOUBLE_EQ(profile.dataBasis, 100);
}

// Each negative event takes 15 points, up to 80 in all: 2 take 30 and leave 70, while 7 would take
// 105 and are held at 80, leaving 20. An ended contact sets the score to 0 whatever the events
// took, and its line follows theirs.
INSTANTIATE_TEST_SUITE_P(
    Analyses, Penalty,
    ::testing::Values(
        PenaltyCase{1, false, 85, {u"1 negative Ereignis dokumentiert: Score um 15 Punkte reduziert"_s}},
        PenaltyCase{2, false, 70, {u"2 negative Ereignisse dokumentiert: Score um 30 Punkte reduziert"_s}},
        PenaltyCase{7, false, 20, {u"7 negative Ereignisse dokumentiert: Score um 80 Punkte reduziert"_s}},
        PenaltyCase{0, true, 0, {u"Kontakt wurde als beendet markiert – Profil ist aus dem Rennen."_s}},
        PenaltyCase{2, true, 0,
                    {u"2 negative Ereignisse dokumentiert: Score um 30 Punkte reduziert"_s,
                     u"Kontakt wurde als beendet markiert – Profil ist aus dem Rennen."_s}}));

TEST(Compatibility, PenaltyNeverPushesBelowZero)
{
    CompatibilityInput input;
    // A blank name counts as missing, so no profile item is filled and the score is 0 before the
    // 45 points of three events are taken off.
    input.person = namedPerson(u" "_s);
    input.negativeEvents = 3;
    const CompatibilityProfile profile = compatibilityProfile(input);
    EXPECT_DOUBLE_EQ(profile.score, 0);
    EXPECT_EQ(profile.name, u"Ohne Namen"_s);
    EXPECT_EQ(germanTexts(profile.missing).last(), u"6 Profilangaben fehlen"_s);
}

TEST(Compatibility, SortsByScoreThenDataBasisKeepingTies)
{
    // C leads by score and B comes next by its basis of 47. A and D are equal in both, so their
    // input order must survive, which needs a stable sort.
    QList<CompatibilityProfile> profiles = {{u"a"_s, u"A"_s, 50, 12, {}, {}, {}, {}, false},
                                            {u"b"_s, u"B"_s, 50, 47, {}, {}, {}, {}, false},
                                            {u"c"_s, u"C"_s, 80, 12, {}, {}, {}, {}, false},
                                            {u"d"_s, u"D"_s, 50, 12, {}, {}, {}, {}, false}};
    sortCompatibilityProfiles(profiles);
    QStringList order;
    for (const auto& profile : profiles)
        order << profile.name;
    EXPECT_EQ(order, (QStringList{u"C"_s, u"B"_s, u"A"_s, u"D"_s}));
}

// Through the store: the batched reads give every input its rows.
class CompatibilityStoreTest : public AnalysisTest {};

TEST_F(CompatibilityStoreTest, ReadsEverySignalOfEveryActivePerson)
{
    const QString anna = addPerson(u"Anna"_s, {{u"location"_s, u"Wien"_s}, {u"favorite"_s, 1}});
    const QString berta = addPerson(u"Berta"_s);
    const QString gone = addPerson(u"Weg"_s);
    // A soft-deleted person gets no profile, so two of the three remain below.
    db().softDeletePerson(gone);
    rate(anna, 8);
    rate(anna, 6, 1);
    // Minimum equals maximum here, so the 5 saved next counts as 0.5 in the factor but as 5 in the
    // printed average.
    db().update(u"rating_categories"_s, idAt(u"rating_categories"_s, 2), {{u"min_value"_s, 5}, {u"max_value"_s, 5}});
    rate(anna, 5, 2);
    db().saveInterviewAnswer(anna, u"interview_01"_s, u"Text"_s, 4);
    db().saveInterviewAnswer(anna, u"interview_02"_s, QString(), 5);
    db().saveInterviewAnswer(berta, u"interview_01"_s, u"nur Text"_s, std::nullopt);
    // Switching off the question takes its 5 stars out of the analysis: the interview line below
    // has one answer and an average of 4.0.
    db().update(u"interview_questions"_s, u"interview_02"_s, {{u"active"_s, 0}});
    db().addEvent({anna, {}, u"Kaffee"_s, {}, localTime(2024, 4, 1), 4, {}});
    // An entry without stars counts for activity, giving 2 entries, but not for the star average,
    // which stays at 1 entry.
    db().addEvent({anna, {}, u"Kino"_s, {}, localTime(2024, 4, 2), {}, {}});
    db().addFlirtdex({u"Ziel"_s, {}, {}, anna, 2, {}});
    db().togglePersonTag(anna, addTag(u"rot"_s), true);
    // Saved while the feature is off: it is stored but not counted, and shows up in the count of 2
    // once the feature is on.
    db().saveNegativeEvent(u"x"_s, std::nullopt, berta, u"Streit"_s);

    const QList<CompatibilityProfile> profiles = db().compatibilityAnalysis();
    ASSERT_EQ(profiles.size(), 2);
    const CompatibilityProfile& a = profiles[0];
    EXPECT_EQ(a.personId, anna);
    QStringList details;
    for (const CompatibilityFactor& factor : a.factors)
        details << factor.label + u": "_s + factor.detail.german();
    // The rating average is (8 + 6 + 5) / 3 = 6.3, and the filled items are name, place and tag.
    EXPECT_EQ(details, (QStringList{u"Profilbewertungen: Ø 6.3 / 10 aus 3 Kategorien"_s,
                                    u"Interview-Sterne: Ø 4.0 / 5 aus 1 Antworten"_s,
                                    u"Gemeinsame Aktivität: 2 Timeline-Einträge"_s,
                                    u"Timeline-Bewertungen: Ø 4.0 / 5 aus 1 Einträgen"_s,
                                    u"Flirtdex-Fortschritt: 1 verknüpfte Ziele · 0% Fortschritt"_s,
                                    u"Profilvollständigkeit: 3 von 6 hilfreichen Profilangaben vorhanden"_s,
                                    u"Favoriten-Signal: Als Favorit markiert"_s}));
    EXPECT_NEAR(a.factors[0].value, (0.8 + 0.6 + 0.5) / 3, 1e-12);
    // Index 1 follows the line for Berta's missing ratings; her answer has text but no stars.
    EXPECT_EQ(germanTexts(profiles[1].missing)[1], u"Interview-Sterne fehlen (Text wird nicht automatisch bewertet)"_s);

    // Negative events count only while the feature is on.
    EXPECT_EQ(db().negativeEventCount(berta), 0);
    EXPECT_TRUE(germanTexts(profiles[1].frictions).filter(u"negative"_s).isEmpty());
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    db().saveNegativeEvent(u"y"_s, std::nullopt, berta, u"Noch einer"_s);
    EXPECT_EQ(db().negativeEventCount(berta), 2);
    const CompatibilityProfile b = db().compatibilityAnalysis().last();
    EXPECT_EQ(b.personId, berta);
    EXPECT_DOUBLE_EQ(b.score, 0);  // 16.7 − 30, limited to 0
    EXPECT_EQ(germanTexts(b.frictions).last(), u"2 negative Ereignisse dokumentiert: Score um 30 Punkte reduziert"_s);
}

TEST_F(CompatibilityStoreTest, EndedContactsAndEqualScores)
{
    const QString anna = addPerson(u"Anna"_s);
    addPerson(u"Berta"_s, {{u"location"_s, u"Graz"_s}});
    addPerson(u"Clara"_s, {{u"contact_ended"_s, 1}});
    const QString tag = addTag(u"rot"_s);
    // With the name and the tag added below, these four items make the profile complete, 6 of 6.
    const QVariantMap complete = {{u"location"_s, u"Linz"_s}, {u"notes"_s, u"Notiz"_s},
                                  {u"profile_image"_s, u"bild.jpg"_s},
                                  {u"status_id"_s, idAt(u"statuses"_s, 0)}};
    const QString dora = addPerson(u"Dora"_s, complete);
    QVariantMap favourite = complete;
    // The mark adds a weight of 3 to the 12 for completeness, which makes Emma's data basis of 15.
    favourite.insert(u"favorite"_s, 1);
    const QString emma = addPerson(u"Emma"_s, favourite);
    for (const QString& id : {dora, emma})
        db().togglePersonTag(id, tag, true);
    // Five entries fill the activity factor (weight 6) and five stars the timeline rating (weight
    // 9): with 12 for completeness, Dora's basis is 27.
    for (int day = 1; day <= 5; ++day)
        db().addEvent({dora, {}, u"Treffen"_s, {}, localTime(2024, 4, day), 5, {}});
    // Anna: 1/5 activity (weight 6) and 1/6 completeness (weight 12): 3.2 / 18.
    db().addEvent({anna, {}, u"Treffen"_s, {}, localTime(2024, 4, 1), std::nullopt, {}});

    const auto order = [this] {
        QStringList result;
        for (const CompatibilityProfile& profile : db().compatibilityAnalysis())
            result << profile.name + u' ' + oneDecimal(profile.score) + u' ' + oneDecimal(profile.dataBasis);
        return result;
    };
    // Dora and Emma both score 100; Dora's larger data basis puts her first,
    // although the persons query lists the favourite Emma before her.
    EXPECT_EQ(order(), (QStringList{u"Dora 100.0 27.0"_s, u"Emma 100.0 15.0"_s, u"Berta 33.3 12.0"_s,
                                    u"Anna 17.8 18.0"_s, u"Clara 16.7 12.0"_s}));
    // Clara's ended contact left her 16.7 above; only with this feature on does it set the score
    // to 0. Her data basis stays 12.
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    EXPECT_EQ(order().last(), u"Clara 0.0 12.0"_s);
    const CompatibilityProfile clara = db().compatibilityAnalysis().last();
    EXPECT_TRUE(clara.contactEnded);
    EXPECT_EQ(germanTexts(clara.frictions).last(), u"Kontakt wurde als beendet markiert – Profil ist aus dem Rennen."_s);
}

// Every field, doubles to the last bit, as one text per profile.
QString fingerprint(const CompatibilityProfile& profile)
{
    // 17 significant digits tell any two different finite doubles apart, so equal texts mean equal
    // values, not just close ones.
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    QStringList parts = {profile.personId, profile.name, number(profile.score), number(profile.dataBasis),
                         profile.contactEnded ? u"ended"_s : u"open"_s};
    for (const CompatibilityFactor& factor : profile.factors)
        parts << factor.label << factor.detail.german() << number(factor.weight) << number(factor.value);
    parts << germanTexts(profile.strengths) << germanTexts(profile.frictions) << germanTexts(profile.missing);
    return parts.join(u'|');
}

// The analysis reads each table once for all persons; its profiles must be
// exactly those built from the per-person operations.
TEST_F(CompatibilityStoreTest, BatchedReadsGiveWhatThePerPersonOperationsGive)
{
    // Without this every negative count would read 0 and the penalties would go uncompared.
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    // Position 6 gets an empty range and position 5 a range of 1 to 7, while the ratings drawn
    // below run from 1.0 to 10.9, so the factor's special cases come into play.
    db().update(u"rating_categories"_s, idAt(u"rating_categories"_s, 6), {{u"min_value"_s, 5}, {u"max_value"_s, 5}});
    db().update(u"rating_categories"_s, idAt(u"rating_categories"_s, 5), {{u"min_value"_s, 1}, {u"max_value"_s, 7}});
    db().update(u"interview_questions"_s, u"interview_03"_s, {{u"active"_s, 0}});
    const QString tag = addTag(u"rot"_s);
    // The fixed seed makes the data repeatable from run to run. A draw added or removed shifts all
    // the later ones.
    QRandomGenerator random(7);
    for (int i = 0; i < 24; ++i) {
        QVariantMap values;
        if (random.bounded(2))
            values.insert(u"location"_s, u"Wien"_s);
        if (random.bounded(3) == 0)
            values.insert(u"favorite"_s, 1);
        if (random.bounded(5) == 0)
            values.insert(u"contact_ended"_s, 1);
        const QString id = addPerson(u"P"_s + QString::number(i % 9), values);
        for (int category = 0; category < 7; ++category) {
            if (random.bounded(2))
                rate(id, random.bounded(1, 11) + random.bounded(10) / 10.0, category);
        }
        for (int question = 1; question <= 6; ++question) {
            if (random.bounded(2))
                db().saveInterviewAnswer(id, u"interview_0"_s + QString::number(question),
                                         random.bounded(2) ? u"Text"_s : u" "_s,
                                         random.bounded(3) ? std::optional<int>(random.bounded(1, 6)) : std::nullopt);
        }
        for (int event = random.bounded(7); event > 0; --event)
            db().addEvent({id, {}, u"Treffen"_s, {}, localTime(2024, 1, 1 + event),
                           random.bounded(3) ? std::optional<int>(random.bounded(1, 6)) : std::nullopt, {}});
        for (int goal = random.bounded(4); goal > 0; --goal) {
            tick();
            db().addFlirtdex({u"Ziel"_s, {}, {}, id, 2, {}});
        }
        if (random.bounded(2))
            db().togglePersonTag(id, tag, true);
        for (int negative = random.bounded(3); negative > 0; --negative)
            db().saveNegativeEvent(u"x"_s, std::nullopt, id, u"y"_s);
        // Deleted after their rows are written, so the batched reads meet rows of persons 6, 13
        // and 20 and must leave them out.
        if (i % 7 == 6)
            db().softDeletePerson(id);
    }
    // Answers written by older versions may carry other blanks around them.
    const QStringList blanks = {u"\t\n"_s, u"\u00a0\u3000"_s, u" x\u2028"_s};
    const Rows answered = db().table(u"interview_answers"_s);
    // Every fourth answer is overwritten straight in the table, and the steps 0, 4, 8 pick blanks
    // 0, 1 and 2 in turn. Two of them are blank only; the third holds an x and is text.
    for (qsizetype i = 0; i < answered.size(); i += 4)
        db().update(u"interview_answers"_s, answered[i].value(u"id"_s).toString(), {{u"answer"_s, blanks[i % 3]}});
    // Some goals reached, one with a progress between 0 and 100.
    const Rows goals = db().flirtdex();
    // Indices 0, 6, 12 are active at 57, and 3, 9, 15 are reached with 57 stored, which must still
    // count as 100%.
    for (qsizetype i = 0; i < goals.size(); i += 3)
        db().update(u"flirtdex_entries"_s, goals[i].value(u"id"_s).toString(),
                    {{u"status"_s, i % 2 ? u"Erreicht"_s : u"aktiv"_s}, {u"progress"_s, 57}});

    QList<CompatibilityProfile> expected;
    // Ties in the final sort keep the order of this query, so the batched analysis has to start
    // from the same one.
    for (const Row& row : db().persons({}, true)) {
        const QString id = row.value(u"id"_s).toString();
        CompatibilityInput input;
        input.person = CompatibilityPerson::fromRow(row);
        for (const Row& rating : db().ratingsFor(id)) {
            if (!rating.value(u"value"_s).isNull())
                input.ratings.append({rating.value(u"value"_s).toDouble(), rating.value(u"min_value"_s).toDouble(),
                                      rating.value(u"max_value"_s).toDouble()});
        }
        // Keeps a missing rating apart from 0, which toInt would return for null.
        const auto stars = [](const Row& starred) {
            return starred.value(u"rating"_s).isNull() ? std::nullopt
                                                       : std::optional<int>(starred.value(u"rating"_s).toInt());
        };
        for (const Row& answer : db().interviewAnswersForPerson(id)) {
            // A row with neither text nor stars is no answer and stays out of the tally; one with
            // text only goes in without stars.
            if (!answer.value(u"answer"_s).isNull() || !answer.value(u"rating"_s).isNull())
                input.interview.add(stars(answer));
            // trimmed also removes the Unicode blanks stored above, so the batched read has to
            // share this idea of what is blank.
            input.interviewHasText = input.interviewHasText || !answer.value(u"answer"_s).toString().trimmed().isEmpty();
        }
        for (const Row& event : db().events(id))
            input.timeline.add(stars(event));
        for (const Row& goal : db().flirtdexForPerson(id))
            input.goals.append({goal.value(u"status"_s).toString(), goal.value(u"progress"_s).toDouble()});
        input.hasTags = !db().tagsForPerson(id).isEmpty();
        input.negativeEvents = db().negativeEventCount(id);
        expected.append(compatibilityProfile(input));
    }
    sortCompatibilityProfiles(expected);

    const QList<CompatibilityProfile> actual = db().compatibilityAnalysis();
    // Equal sizes are needed before both lists are indexed. Of 24 persons three are deleted, so 21
    // remain, and the limit of 15 guards against comparing next to nothing.
    ASSERT_EQ(actual.size(), expected.size());
    ASSERT_GT(actual.size(), 15);
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_EQ(fingerprint(actual[i]), fingerprint(expected[i])) << i;
}

} // namespace
} // namespace flirtdex::test
