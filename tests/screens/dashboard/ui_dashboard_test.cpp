// The dashboard in the real window: its cards, and privacy mode leaving the
// privacy heading and four "—" tiles only.
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "screens/dashboard/dashboard_state.h"
#include "screens/people/people_page_state.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Runs the dashboard inside the loaded window and checks what is visible. Each test fills the
// store before load(), opens the page and waits until its DashboardState is no longer busy, then
// finds labels by object name and compares their texts, visibility or widths. Input goes through
// key presses and clicks, and the last test follows a click through the shell to the people page
// and back.
class DashboardWindow : public test::Window {};

// The texts of the labels with that object name below an item, in tree order.
QStringList textsBelow(QQuickItem* top, const QString& name)
{
    QStringList texts;
    QList<QQuickItem*> queue{top};
    // Walks level by level: with children A and B, and C inside A, the order is A, B, C. In Qt
    // Quick isVisible() is false as well when a parent is hidden, so labels inside a hidden card
    // are left out.
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == name && next->isVisible())
            texts << next->property("text").toString();
        queue.append(next->childItems());
    }
    return texts;
}

// The first visible item of that object name below an item.
QQuickItem* itemBelow(QQuickItem* top, const QString& name)
{
    // The same walk as in textsBelow, stopping at the first match; nullptr means that nothing
    // visible has the name. The top item itself is examined too and must not be null.
    QList<QQuickItem*> queue{top};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == name && next->isVisible())
            return next;
        queue.append(next->childItems());
    }
    return nullptr;
}

TEST_F(DashboardWindow, PrivacyModeShowsOnlyTheWelcomeAndDashTiles)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"location"_s, u"Bern"_s}});
    load();
    QQuickItem* page = openPage(Page::Dashboard);
    ASSERT_NE(page, nullptr);
    auto* state = page->findChild<DashboardState*>();
    // qWaitFor keeps the event loop running while it polls, so the results of the read can arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    idle();
    EXPECT_EQ(textsBelow(inPage(Page::Dashboard, "dashboard.tiles"), u"metricValue"_s),
              (QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(inPage(Page::Dashboard, "dashboard.quickCheck")->isVisible());
    EXPECT_EQ(textsBelow(inPage(Page::Dashboard, "dashboard.topRanking"), u"emptyLine"_s),
              QStringList{u"Noch keine Bewertungen vorhanden."_s});
    // Shows that lineTitle labels are found before privacy mode; without this, the empty list at
    // the end could also come from a wrong object name.
    EXPECT_TRUE(textsBelow(page, u"lineTitle"_s).contains(u"Begegnungen diesen Monat"_s));

    // Privacy mode is switched on by the keyboard shortcut, so the way from the window to the
    // state is tested as well.
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    idle();
    EXPECT_EQ(inPage(Page::Dashboard, "pageTitle")->property("text").toString(), u"Willkommen"_s);
    EXPECT_EQ(inPage(Page::Dashboard, "pageSubtitle")->property("text").toString(),
              u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s);
    // Builds a list of four equal dashes, so a missing or additional tile fails too.
    EXPECT_EQ(textsBelow(inPage(Page::Dashboard, "dashboard.tiles"), u"metricValue"_s),
              (QStringList(4, u"—"_s)));
    for (const char* card : {"dashboard.quickCheck", "dashboard.activity", "dashboard.topRanking",
                             "dashboard.goals", "dashboard.latestEvents"})
        EXPECT_FALSE(inPage(Page::Dashboard, card)->isVisible()) << card;
    EXPECT_TRUE(textsBelow(page, u"lineTitle"_s).isEmpty()) << "nothing below the tiles";
}

// In Italian the fixed parts of a composed line are Italian too, and a long
// name is shortened before the date that follows it.
TEST_F(DashboardWindow, LatestActivitySpeaksItalianAndKeepsTheDate)
{
    // Both settings are in the store before load(), so the window comes up with them.
    world.db().setSetting(config::negativeEvents.key, keys::flagTrue);
    world.db().setSetting(config::appLanguage.key, u"it"_s);
    const QString name = u"Maximiliane Friederike Josephine Wilhelmine von und zu Hohenzollern-Sigmaringen-Wittelsbach-Habsburg"_s;
    // The ended contact is what puts "Contatto concluso" in front of the name in the line expected
    // below.
    world.db().savePerson({{u"name"_s, name}, {u"contact_ended"_s, 1}});
    const QString person = world.db().persons().first().value(u"id"_s).toString();
    world.db().addEvent({.personId = person, .title = u"Kino"_s, .happenedAt = world.db().now(), .rating = 5});
    load();
    // The narrow window together with the long name makes the line too wide, which forces the
    // shortening under test.
    window->resize(700, 800);
    QQuickItem* page = openPage(Page::Dashboard);
    ASSERT_NE(page, nullptr);
    auto* state = page->findChild<DashboardState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    QQuickItem* card = inPage(Page::Dashboard, "dashboard.latestEvents");
    // The state being ready does not mean that the labels exist already, so the date label is
    // awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !textsBelow(card, u"lineDetailEnd"_s).isEmpty(); }, 2000));

    // The text property holds the full string even when the label is drawn shortened, so the whole
    // name is compared here and the shortening is checked by width.
    EXPECT_EQ(textsBelow(card, u"lineDetail"_s), QStringList{u"⛔ Contatto concluso · "_s + name});
    EXPECT_EQ(textsBelow(card, u"lineDetailEnd"_s), QStringList{u" · 2024-05-01"_s});
    QQuickItem* date = itemBelow(card, u"lineDetailEnd"_s);
    QQuickItem* head = itemBelow(card, u"lineDetail"_s);
    ASSERT_TRUE(date && head);
    // implicitWidth is the width the text needs: at least that much means nothing is cut off, less
    // means the label had to shorten it.
    EXPECT_GE(date->width(), date->property("implicitWidth").toReal()) << "the date is whole";
    EXPECT_LT(head->width(), head->property("implicitWidth").toReal()) << "the name is shortened instead";
    EXPECT_EQ(head->property("truncated").toBool(), true);
}

// A quick check that counts persons opens the people page with them, and the
// filter card says which; the tile of all persons opens it without a filter.
TEST_F(DashboardWindow, APersonFigureOpensThePeoplePageWithItsPersons)
{
    // Only Mia has a place, so the figure for persons without one stands for Lena alone: 1 shown
    // of 2 in total.
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"location"_s, u"Bern"_s}});
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    load();
    QQuickItem* page = openPage(Page::Dashboard);
    ASSERT_NE(page, nullptr);
    auto* state = page->findChild<DashboardState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    idle();

    click(inPage(Page::Dashboard, "figure.withoutLocation"));
    auto* shellState = qobject_cast<AppShellState*>(shell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellState->shownPage() == Page::People; }, 5000));
    QQuickItem* peoplePage = openPage(Page::People);  // shown already: only found
    ASSERT_NE(peoplePage, nullptr);
    auto* people = peoplePage->findChild<PeoplePageState*>();
    ASSERT_NE(people, nullptr);
    // Waiting for the total of 2 makes sure both persons are loaded, so that the 1 below comes
    // from the filter and not from an unfinished read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !people->loading() && people->totalCount() == 2; }, 10000));
    EXPECT_EQ(people->shownCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* card = inPage(Page::People, "people.filterText");
        // The item may not be there yet on the first polls, so it is tested for null before its
        // text is read.
        return card && card->isVisible() && card->property("text").toString() == u"Filter: Ohne Ort"_s;
    }, 3000));

    shellState->setPage(Page::Dashboard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellState->shownPage() == Page::Dashboard; }, 5000));
    click(inPage(Page::Dashboard, "figure.*"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellState->shownPage() == Page::People; }, 5000));
    // This is the same PeoplePageState as before, so the filter set by the first click must have
    // been cleared by the second.
    EXPECT_FALSE(people->filterActive());
    EXPECT_EQ(people->shownCount(), 2);
}

} // namespace
} // namespace flirtdex
