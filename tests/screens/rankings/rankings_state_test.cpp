// The rankings page's state on a real store: podium and movement lines, the
// custom period, the snapshot written only with a period, the commentary.
#include "l10n/sentence.h"
#include "screens/rankings/rankings_page_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;
using namespace std::chrono_literals;

// Checks the ranking rows, the movement since an older snapshot and the commentary on a store
// opened anew for each test. addRated() fills the ranking through one shared category, so the
// value passed in decides the place. The page reads when it goes active and again when the store
// or the period changes, and settle() waits for that before column() collects a field from the
// rows in ranking order. The clock sets the day of a snapshot, so a test moves it before the
// change that makes the page read again.
class RankingsState : public ::testing::Test {
protected:
    RankingsState()
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        category = world.db().table(u"rating_categories"_s).at(0).value(u"id"_s).toString();
    }

    // Saves a person with one score and returns the id. The id is taken from the first row of
    // persons(), which has to be the newest person; the second added beforehand keeps two persons
    // from sharing a time.
    QString addRated(const QString& name, double value)
    {
        world.clock().advance(1s);
        world.db().savePerson({{u"name"_s, name}});
        const QString id = world.db().persons().first().value(u"id"_s).toString();
        world.db().saveRating(id, category, value);
        return id;
    }
    static void show(RankingsPageState& page)
    {
        page.setActive(true);
        settle(page);
    }
    // The values of one field over the rows, top place first, so a single comparison checks both
    // the order and the texts.
    [[nodiscard]] static QStringList column(const RankingsPageState& page, QStringView name)
    {
        QStringList values;
        // A sentence shows as the German text it fills.
        for (const Row& row : page.rows()->rows())
            values << filledLine({row.value(name)});
        return values;
    }
    // A snapshot has one row for each ranked person, so two persons over two days make 4.
    [[nodiscard]] qint64 snapshotRows() { return test::count(world.db(), "SELECT count(*) FROM ranking_snapshots"); }

    test::World world;
    QString category;
};

TEST_F(RankingsState, WithoutAPeriodShowsThePodiumAndWritesNothing)
{
    const QList<std::pair<QString, double>> persons{
        {u"Anna"_s, 9.0}, {u"Berta"_s, 8.0}, {u"Clara"_s, 7.0}, {u"Dora"_s, 6.0}};
    for (const auto& [name, value] : persons)
        addRated(name, value);
    // Has no score and therefore no place: the lists below have four entries for five persons.
    world.db().savePerson({{u"name"_s, u"Unrated"_s}});
    RankingsPageState page(world.db());
    show(page);
    EXPECT_EQ(column(page, u"label"), (QStringList{u"Anna"_s, u"Berta"_s, u"Clara"_s, u"Dora"_s}));
    EXPECT_EQ(column(page, u"subtitle"), (QStringList{u"Podiumsplatz 1"_s, u"Podiumsplatz 2"_s,
                                                      u"Podiumsplatz 3"_s, u"Platz 4"_s}));
    EXPECT_EQ(column(page, u"medal"), (QStringList{u"🥇"_s, u"🥈"_s, u"🥉"_s, u""_s}));
    EXPECT_EQ(column(page, u"scoreText").first(), u"9.0"_s);
    EXPECT_FALSE(page.showsCommentary());
    // Reading the ranking without a period leaves no trace in the store.
    EXPECT_EQ(snapshotRows(), 0);
}

TEST_F(RankingsState, APeriodComparesWithTheStoredSnapshotAndWritesToday)
{
    const QString anna = addRated(u"Anna"_s, 9.0);
    addRated(u"Berta"_s, 8.0);
    RankingsPageState page(world.db());
    show(page);
    // The page was read without a period first, so the two snapshot rows counted below come from
    // this call.
    page.setPeriod(7);
    settle(page);
    // The first day: no comparison yet, and the card says so.
    EXPECT_EQ(column(page, u"subtitle"), (QStringList(2, u"Noch keine Vergleichsdaten für diesen Zeitraum"_s)));
    EXPECT_TRUE(page.showsCommentary());
    EXPECT_FALSE(page.commentaryHasComparison());
    EXPECT_EQ(filledLine({page.commentaryHeading()}), u"Chart-Kommentar"_s);
    EXPECT_EQ(snapshotRows(), 2);

    // Ten days later Berta overtakes Anna.
    world.clock().advance(24h * 10);
    // Anna falls from 9.0 to 7.0, below Berta's 8.0. The save also makes the page read again, and
    // as the clock has already moved, that read belongs to the new day.
    world.db().saveRating(anna, category, 7.0);
    settle(page);
    EXPECT_EQ(column(page, u"label"), (QStringList{u"Berta"_s, u"Anna"_s}));
    // The comparison takes the snapshot from ten days ago although the period is seven days: Berta
    // goes from place 2 to 1, Anna from 1 to 2.
    EXPECT_EQ(column(page, u"subtitle"), (QStringList{u"▲ 1 Plätze hoch · vorher Platz 2"_s,
                                                      u"▼ 1 Plätze runter · vorher Platz 1"_s}));
    EXPECT_TRUE(page.commentaryHasComparison());
    // The heading names the period only when there is a comparison; on the first day it was the
    // bare "Chart-Kommentar".
    EXPECT_EQ(filledLine({page.commentaryHeading()}), u"Chart-Kommentar · letzte 7 Tage"_s);
    EXPECT_TRUE(page.commentaryText().startsWith(u"Berta übernimmt die Führung und zieht von Platz 2"_s));
    EXPECT_EQ(snapshotRows(), 4) << "today's snapshot beside the old one";

    // Clearing the period hides the movement and the commentary again.
    page.setPeriod(0);
    settle(page);
    EXPECT_EQ(column(page, u"subtitle"), (QStringList{u"Podiumsplatz 1"_s, u"Podiumsplatz 2"_s}));
    EXPECT_FALSE(page.showsCommentary());
}

TEST_F(RankingsState, TheCustomPeriodTakesOnlyAWholeNumberAboveZero)
{
    // The page is never made active: the period and its text need no read of the store.
    RankingsPageState page(world.db());
    EXPECT_EQ(page.customPeriodText(), u"30"_s) << "prefilled with 30 without a period";
    page.setPeriod(14);
    EXPECT_EQ(page.customPeriodText(), u"14"_s);
    // The cases run in order on one page, so a period that is taken stays for the refused ones
    // after it. In a refused case the period column is not used; the check compares with the value
    // before the call.
    const struct {
        const char16_t* typed;
        bool taken;
        int period;
    } cases[] = {
        {u"45", true, 45}, {u"0", false, 45},  {u"-3", false, 45}, {u"abc", false, 45},
        {u"", false, 45},  {u"4.5", false, 45}, {u" 12 ", true, 12}, {u"720", true, 720},
    };
    for (const auto& c : cases) {
        const int before = page.period();
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(page.pickCustomPeriod(typed), c.taken) << typed.toStdString();
        EXPECT_EQ(page.period(), c.taken ? c.period : before) << typed.toStdString();
    }
    EXPECT_EQ(page.customPeriodText(), u"720"_s);
}

TEST_F(RankingsState, NoScoreGivesTheEmptyView)
{
    world.db().savePerson({{u"name"_s, u"Unrated"_s}});
    RankingsPageState page(world.db());
    EXPECT_FALSE(page.empty()) << "busy, not empty, before the first read";
    show(page);
    EXPECT_TRUE(page.empty());
    // The first score ends the empty view of the open page, without another show().
    addRated(u"Anna"_s, 5);
    settle(page);
    EXPECT_FALSE(page.empty());
}

} // namespace
} // namespace flirtdex
