// The statistics page's figures beyond the core ones: the activity bar
// series over the months, the colour bands of the compatibility cards, and
// the page state on a real store.
#include "data/records/records.h"
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/statistics/activity_months.h"
#include "screens/statistics/compatibility_state.h"
#include "screens/statistics/statistics_page_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;

// Checks the statistics from the calculations up to the live pages. Plain entries and hand-filled
// profiles first go straight into activityMonths and compatibilityCardRow, with no store involved.
// Composed lines travel as a sentence plus its values, and filledLine turns them into German, or
// into Italian when given that translator. The page tests then write to a real store, and each one
// activates its page and lets it settle before reading any figure.
Row entryOn(const char16_t* happenedAt)
{
    return Row{{u"happened_at"_s, QString::fromUtf16(happenedAt)}};
}

TEST(ActivityMonths, CountsTheLastTwelveMonthsEndingWithThisOne)
{
    // With 15 May 2024 as today, the series runs from 06/23 to 05/24. The two May entries sit on
    // the first and last second of the month, and both must count. One entry has a date without a
    // time, and the unreadable one must not disturb the counts.
    const ActivityMonths series = activityMonths(
        {entryOn(u"2024-05-31T23:59:59.000"), entryOn(u"2024-05-01T00:00:00.000"), entryOn(u"2024-03-10"),
         entryOn(u"2023-06-01T12:00:00.000"),   // the first month of the series
         entryOn(u"2023-05-31T12:00:00.000"),   // this month last year: outside
         entryOn(u"2024-06-01T00:00:00.000"),   // next month: outside
         entryOn(u"kein Datum")},
        QDate(2024, 5, 15));
    ASSERT_EQ(series.bars.size(), 12);
    EXPECT_EQ(series.bars.first().label, u"06/23"_s);
    EXPECT_EQ(series.bars.last().label, u"05/24"_s);
    EXPECT_EQ(series.bars.first().count, 1);
    // Index 0 is June 2023, so index 9 lies nine months later.
    EXPECT_EQ(series.bars[9].count, 1);  // 03/24
    EXPECT_EQ(series.bars.last().count, 2);
    EXPECT_EQ(series.peak, 2);
    // A bar's fill is its count divided by the peak: 2 / 2 gives 1.0 for May 2024, and 1 / 2 gives
    // 0.5 for June 2023.
    EXPECT_DOUBLE_EQ(series.bars.last().fill, 1.0);
    EXPECT_DOUBLE_EQ(series.bars.first().fill, 0.5);
    EXPECT_DOUBLE_EQ(series.bars[1].fill, 0.0);
    EXPECT_TRUE(series.summary.startsWith(u"Begegnungen pro Monat: 06/23: 1, 07/23: 0, "_s));
    EXPECT_TRUE(series.summary.endsWith(u"04/24: 0, 05/24: 2"_s));
}

TEST(ActivityMonths, NoEntriesGiveFlatBars)
{
    // Today is the 31st, and the series still has to begin with February, a month that has no such
    // day.
    const ActivityMonths series = activityMonths({}, QDate(2024, 1, 31));
    ASSERT_EQ(series.bars.size(), 12);
    EXPECT_EQ(series.bars.first().label, u"02/23"_s);
    EXPECT_EQ(series.peak, 0);
    // With a peak of 0, dividing count by peak would be 0 / 0, so the fill has to be a plain 0.0
    // here.
    for (const MonthBar& bar : series.bars)
        EXPECT_DOUBLE_EQ(bar.fill, 0.0);
}

TEST(CompatibilityCard, TheColourIsChosenOnTheUnroundedScore)
{
    // The band and the shown text can seem to disagree: 74.96 is displayed as 75% yet stays
    // yellow, because green starts at exactly 75. In the same way 54.99 reads 55% but falls in the
    // error band, while 55 itself is yellow.
    const struct {
        double score;
        const char16_t* band;
        const char16_t* shown;
    } cases[] = {
        {100, u"green", u"100%"},   {75, u"green", u"75%"},    {74.96, u"yellow", u"75%"},
        {74.6, u"yellow", u"75%"},  {55, u"yellow", u"55%"},   {54.99, u"error", u"55%"},
        {49.96, u"error", u"50%"},  {0, u"error", u"0%"},
    };
    for (const auto& c : cases) {
        CompatibilityProfile profile;
        profile.score = c.score;
        profile.dataBasis = 12;
        const Row row = compatibilityCardRow(profile);
        EXPECT_EQ(row.value(u"band"_s).toString(), QString::fromUtf16(c.band)) << c.score;
        EXPECT_EQ(row.value(u"scoreText"_s).toString(), QString::fromUtf16(c.shown)) << c.score;
    }
}

TEST(CompatibilityCard, LinesCountTheMissingDataAndRoundTheFactors)
{
    CompatibilityProfile profile;
    profile.name = u"Mia"_s;
    profile.score = 16.666;
    profile.dataBasis = 12;
    // In binary floating point 0.285 * 100 comes out just below 28.5, so simply rounding that
    // product would give 28. The card is expected to show 29%.
    profile.factors = {{u"Profilvollständigkeit"_s,
                        {u"%1 von %2 hilfreichen Profilangaben vorhanden"_s, {u"1"_s, u"6"_s}}, 12, 0.285}};
    // Only the number of these entries reaches the basis line, as its 2 open data points.
    profile.missing = {{u"Keine Profilbewertungen"_s}, {u"Keine Timeline-Einträge"_s}};
    const Row row = compatibilityCardRow(profile);
    EXPECT_EQ(filledLine({row.value(u"basisLine"_s)}), u"12% Datengrundlage · 2 offene Datenpunkte"_s);
    // The same row value serves both languages, since the line keeps its text and numbers apart
    // until filledLine joins them.
    EXPECT_EQ(filledLine({row.value(u"basisLine"_s)}, l10n::italianText), u"12% base di dati · 2 dati mancanti"_s);
    EXPECT_EQ(filledLine({row.value(u"scoreLine"_s)}), u"Score 17% · Datengrundlage 12%"_s);
    const QVariantMap factor = row.value(u"factors"_s).toList().first().toMap();
    EXPECT_EQ(factor.value(u"valueText"_s).toString(), u"29%"_s) << "0.285 rounds half away from zero";
}

// The lines the analyses compose around numbers reach Italian whole: the
// numbers fill the Italian sentence.
TEST(CompatibilityCard, EveryComposedLineReachesItalian)
{
    // Each pair holds a German sentence with its values and the finished Italian line. One event
    // and several events are separate sentences, because the wording around the number changes as
    // well.
    const std::pair<Sentence, QString> lines[] = {
        {{u"Ø %1 / 10 aus %2 Kategorien"_s, {u"8.7"_s, u"7"_s}}, u"Ø 8.7 / 10 su 7 categorie"_s},
        {{u"Ø %1 / 5 aus %2 Antworten"_s, {u"4.5"_s, u"3"_s}}, u"Ø 4.5 / 5 su 3 risposte"_s},
        {{u"Ø %1 / 5 aus %2 Einträgen"_s, {u"3.0"_s, u"2"_s}}, u"Ø 3.0 / 5 su 2 voci"_s},
        {{u"%1 Timeline-Einträge"_s, {u"4"_s}}, u"4 voci della cronologia"_s},
        {{u"%1 verknüpfte Ziele · %2% Fortschritt"_s, {u"2"_s, u"50"_s}}, u"2 obiettivi collegati · 50% di progresso"_s},
        {{u"%1 von %2 hilfreichen Profilangaben vorhanden"_s, {u"4"_s, u"6"_s}},
         u"4 di 6 dati utili del profilo presenti"_s},
        {{u"%1 Profilangaben fehlen"_s, {u"2"_s}}, u"2 dati del profilo mancanti"_s},
        {{u"%1 negative Ereignis dokumentiert: Score um %2 Punkte reduziert"_s, {u"1"_s, u"15"_s}},
         u"1 evento negativo documentato: punteggio ridotto di 15 punti"_s},
        {{u"%1 negative Ereignisse dokumentiert: Score um %2 Punkte reduziert"_s, {u"3"_s, u"45"_s}},
         u"3 eventi negativi documentati: punteggio ridotto di 45 punti"_s},
    };
    for (const auto& [sentence, italian] : lines)
        EXPECT_EQ(filledLine({sentence.part()}, l10n::italianText), italian) << sentence.text.toStdString();

    // A strength is one sentence of its factor's name and the factor's own
    // sentence; both reach Italian.
    CompatibilityProfile profile;
    // The same sentence serves as the factor's detail and, through part(), as the second value of
    // the strength line. A value can therefore be a sentence itself, and filledLine must translate
    // it along with the one around it.
    const Sentence detail{u"Ø %1 / 10 aus %2 Kategorien"_s, {u"8.7"_s, u"7"_s}};
    profile.factors = {{u"Profilbewertungen"_s, detail, 35, 0.87}};
    profile.strengths = {{u"%1: %2"_s, {u"Profilbewertungen"_s, detail.part()}}};
    profile.frictions = {{u"Kontakt wurde als beendet markiert – Profil ist aus dem Rennen."_s}};
    const Row row = compatibilityCardRow(profile);
    // An entry of strengths or frictions is already a list of parts and goes to filledLine as it
    // is, whereas basisLine and scoreLine are single parts that need wrapping in a list.
    const QVariantList strength = row.value(u"strengths"_s).toList().first().toList();
    EXPECT_EQ(filledLine(strength), u"Profilbewertungen: Ø 8.7 / 10 aus 7 Kategorien"_s);
    EXPECT_EQ(filledLine(strength, l10n::italianText), u"Valutazioni del profilo: Ø 8.7 / 10 su 7 categorie"_s);
    EXPECT_EQ(filledLine(row.value(u"frictions"_s).toList().first().toList(), l10n::italianText),
              u"Il contatto è stato segnato come concluso – il profilo è fuori gara."_s);
}

class StatisticsState : public ::testing::Test {
protected:
    // The store opens asynchronously, so the constructor waits for it and the tests can write at
    // once. EXPECT_TRUE is used because the ASSERT macros return from the function, which a
    // constructor does not allow.
    StatisticsState() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }
    test::World world;
};

TEST_F(StatisticsState, ShowsTheEmptyViewUntilSomethingIsEntered)
{
    StatisticsPageState page(world.db());
    page.setActive(true);
    settle(page);
    EXPECT_TRUE(page.empty());
    // The page is already active, so this write has to reach it without another setActive;
    // settling again lets the new figures arrive.
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    settle(page);
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page.meanScore(), u"–"_s);
    EXPECT_EQ(page.distribution()->count(), 0) << "no scored person, no distribution";
    EXPECT_EQ(page.months()->count(), 12);
    EXPECT_TRUE(page.monthsEmpty()) << "no entry: no axis from 0 to 0";
    ASSERT_EQ(page.statusOverview()->count(), 1);
    // A person saved without a status still appears in the overview, under a group of its own.
    EXPECT_EQ(page.statusOverview()->rows().first().value(u"name"_s), u"Ohne Status"_s);
    // Dated with the store's own clock, so the event belongs to the current month and lifts the
    // peak from 0 to 1.
    world.db().addEvent({.personId = world.db().persons().first().value(u"id"_s).toString(), .title = u"Kino"_s,
                         .happenedAt = world.db().now()});
    settle(page);
    EXPECT_FALSE(page.monthsEmpty());
    EXPECT_EQ(page.monthsPeak(), u"1"_s);
}

TEST_F(StatisticsState, TheCompatibilityPageListsEveryProfileBestFirst)
{
    // Mia is saved first but has only a name. Lena's notes and location raise her score, so
    // finding her on top shows that the list follows the score and not the order of saving.
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    world.db().savePerson({{u"name"_s, u"Lena"_s}, {u"notes"_s, u"mag Kino"_s}, {u"location"_s, u"Bern"_s}});
    CompatibilityState page(world.db());
    page.setActive(true);
    settle(page);
    ASSERT_EQ(page.profiles()->count(), 2);
    EXPECT_EQ(page.bestName(), u"Lena"_s);
    EXPECT_EQ(filledLine({page.bestLine()}), u"50% Kompatibilitäts-Score · 12% Datengrundlage"_s);
    EXPECT_EQ(page.profiles()->rows().last().value(u"name"_s), u"Mia"_s);
}

} // namespace
} // namespace flirtdex
