// The dashboard's state on a real store: figures reach the models, privacy
// mode keeps every private value out of them, and the page stays current.
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "screens/dashboard/dashboard_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;

// Drives DashboardState directly on an opened store, without a window. The tests put persons,
// events and settings into the store, activate the page, call settle, and then compare model rows
// by role name or the page's single texts. Expectations that follow a state change without settle
// in between are deliberate: they demand that the change takes effect within the call itself.
class Dashboard : public ::testing::Test {
protected:
    // Opening is asynchronous, so the constructor waits and test bodies can write at once. EXPECT
    // is used because googletest's ASSERT macros cannot return from a constructor; after a failure
    // here the body still runs.
    Dashboard() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }

    // Takes one value per row in model order, so comparing the list also checks the row count.
    // Numbers and texts both come out as strings.
    [[nodiscard]] static QStringList column(const RowListModel* model, QStringView name)
    {
        QStringList values;
        for (const Row& row : model->rows())
            values << row.value(name).toString();
        return values;
    }

    test::World world;
};

TEST_F(Dashboard, AnEmptyJournalShowsZerosAndTheEmptyTexts)
{
    DashboardState page(world.db());
    // The page counts as busy from construction on, even before it is activated; only the settled
    // first read ends that.
    EXPECT_TRUE(page.busy());
    page.setActive(true);
    settle(page);
    EXPECT_FALSE(page.busy());
    EXPECT_EQ(column(page.tiles(), u"value"), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    // Values and captions are matched by position: the first value above belongs to "Personen",
    // the last to "Ziele erreicht".
    EXPECT_EQ(column(page.tiles(), u"caption"),
              (QStringList{u"Personen"_s, u"Begegnungen"_s, u"Favoriten"_s, u"Ziele erreicht"_s}));
    EXPECT_EQ(column(page.quickChecks(), u"value").first(), u"0 / 0"_s);
    // This en dash means no ratings yet; the tiles in privacy mode use the longer em dash.
    EXPECT_EQ(page.meanStars(), u"–"_s);
    EXPECT_EQ(page.lastListed(), u"Noch keine Person angelegt."_s);
    EXPECT_EQ(page.topRankingEmpty(), u"Noch keine Bewertungen vorhanden."_s);
    EXPECT_EQ(page.newestGoalsEmpty(), u"Noch keine Ziele angelegt."_s);
    EXPECT_EQ(page.latestEventsEmpty(), u"Noch keine Timeline-Einträge."_s);
}

TEST_F(Dashboard, PrivacyModeLeavesOnlyDashTilesAndComesBackWithoutReading)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"favorite"_s, 1}});
    const QString mia = world.db().persons().first().value(u"id"_s).toString();
    // The event is dated now so that it falls in the current month, and as the only rating its 5
    // gives the mean "5.0" checked at the end.
    world.db().addEvent({.personId = mia, .title = u"Kino"_s, .happenedAt = world.db().now(), .rating = 5});
    DashboardState page(world.db());
    page.setActive(true);
    settle(page);
    EXPECT_EQ(column(page.tiles(), u"value"), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(column(page.latestEvents(), u"title"), QStringList{u"Kino"_s});

    // There is no settle after this, so every private value must be gone as soon as setPrivacy
    // returns.
    page.setPrivacy(true);
    EXPECT_EQ(page.title(), u"Willkommen"_s);
    EXPECT_EQ(page.subtitle(), u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s);
    EXPECT_EQ(column(page.tiles(), u"value"), (QStringList{u"—"_s, u"—"_s, u"—"_s, u"—"_s}));
    for (const RowListModel* list : {page.quickChecks(), page.topRanking(), page.newestGoals(), page.latestEvents()})
        EXPECT_EQ(list->count(), 0);
    // The texts for empty lists go blank too, as they would otherwise still say something about
    // the journal.
    for (const QString& text : {page.eventsThisMonth(), page.meanStars(), page.lastListed(), page.topRankingEmpty(),
                                page.newestGoalsEmpty(), page.latestEventsEmpty()})
        EXPECT_EQ(text, u""_s);

    page.setPrivacy(false);
    // Checked without settle: a new read would show up as loading, and the figures below would not
    // be back yet.
    EXPECT_FALSE(page.loading()) << "the figures were kept";
    EXPECT_EQ(page.title(), u"Dein Überblick"_s);
    EXPECT_EQ(page.eventsThisMonth(), u"1"_s);
    EXPECT_EQ(page.meanStars(), u"5.0"_s);
}

TEST_F(Dashboard, AHiddenPageCatchesUpWhenShown)
{
    DashboardState page(world.db());
    page.setActive(true);
    settle(page);
    page.setActive(false);
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    EXPECT_FALSE(page.loading()) << "no read while hidden";
    // The store already holds Lena, but the hidden page still shows the zero from its first read.
    EXPECT_EQ(column(page.tiles(), u"value").first(), u"0"_s);
    page.setActive(true);
    settle(page);
    EXPECT_EQ(column(page.tiles(), u"value").first(), u"1"_s);
    EXPECT_EQ(page.lastListed(), u"Lena · 2024-05-01"_s);
}

// A favourite not seen for the set days is named; privacy mode leaves the
// count only; a dismissed reminder stays away after a reload; the setting
// hides the card.
TEST_F(Dashboard, RemindersShowCountOnlyInPrivacyModeAndStayDismissed)
{
    using namespace std::chrono_literals;
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"favorite"_s, 1}});
    const QString mia = world.db().persons().first().value(u"id"_s).toString();
    // 40 days lie beyond the default limit, as no setting is written before the first reminder is
    // expected.
    world.db().addEvent({.personId = mia, .title = u"Kino"_s, .happenedAt = world.db().now() - 24h * 40});
    DashboardState page(world.db());
    page.setActive(true);
    settle(page);
    EXPECT_TRUE(page.remindersShown());
    ASSERT_EQ(page.reminders()->count(), 1);
    EXPECT_EQ(column(page.reminders(), u"name"), QStringList{u"Mia"_s});
    // The text keeps its placeholders; the name and the number of days travel in roles of their
    // own.
    EXPECT_EQ(column(page.reminders(), u"text"), QStringList{u"%1 seit %2 Tagen nicht gesehen"_s});
    EXPECT_EQ(column(page.reminders(), u"value"), QStringList{u"40"_s});
    EXPECT_EQ(page.reminderCountText(), u"1 Erinnerung"_s);

    page.setPrivacy(true);
    EXPECT_EQ(page.reminders()->count(), 0) << "no name in privacy mode";
    // The count text survives privacy mode although the list behind it is empty, so it cannot be
    // taken from the visible rows.
    EXPECT_EQ(page.reminderCountText(), u"1 Erinnerung"_s);
    page.setPrivacy(false);

    // 60 days: not due yet.
    world.db().setSetting(config::reminderUnseenDays.key, u"60"_s);
    // The changed setting alone makes the active page work out its reminders again: 40 days are
    // under 60, so Mia drops out, and with 30 she is due again.
    settle(page);
    EXPECT_EQ(page.reminders()->count(), 0);
    EXPECT_EQ(page.reminderCountText(), u"Keine Erinnerungen."_s);
    world.db().setSetting(config::reminderUnseenDays.key, u"30"_s);
    settle(page);
    ASSERT_EQ(page.reminders()->count(), 1);

    // The key has to be read while the row is still in the model, since the dismissal removes it.
    page.dismissReminder(column(page.reminders(), u"key").first());
    settle(page);
    EXPECT_EQ(page.reminders()->count(), 0);
    // A second page shares nothing with the first but the store, so the dismissal must have been
    // kept there.
    DashboardState again(world.db());
    again.setActive(true);
    settle(again);
    EXPECT_EQ(again.reminders()->count(), 0) << "dismissed for this time, also after a restart";

    world.db().setSetting(config::remindersHidden.key, keys::flagTrue);
    settle(page);
    EXPECT_FALSE(page.remindersShown());
}

} // namespace
} // namespace flirtdex
