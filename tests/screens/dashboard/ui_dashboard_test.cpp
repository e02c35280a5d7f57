// The dashboard in the real window: its cards, and privacy mode leaving the
// privacy heading and four "—" tiles only.
#include "screens/dashboard/dashboard_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class DashboardWindow : public test::Window {};

// The texts of the labels with that object name below an item, in tree order.
QStringList textsBelow(QQuickItem* top, const QString& name)
{
    QStringList texts;
    QList<QQuickItem*> queue{top};
    // Takes from the front and appends children at the back, so the tree is walked level by level:
    // labels nearer the top come first. An item counts as visible only if its parents are too, so
    // labels inside a hidden card are left out even though their own flag is untouched.
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == name && next->isVisible())
            texts << next->property("text").toString();
        queue.append(next->childItems());
    }
    return texts;
}

TEST_F(DashboardWindow, PrivacyModeShowsOnlyTheWelcomeAndDashTiles)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"location"_s, u"Bern"_s}});
    load();
    QQuickItem* page = openPage(Page::Dashboard);
    ASSERT_NE(page, nullptr);
    auto* state = page->findChild<DashboardState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    QTest::qWait(50);
    // One person and nothing else was saved, so only the first tile is above zero.
    EXPECT_EQ(textsBelow(inPage(Page::Dashboard, "dashboard.tiles"), u"metricValue"_s),
              (QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(inPage(Page::Dashboard, "dashboard.quickCheck")->isVisible());
    EXPECT_EQ(textsBelow(inPage(Page::Dashboard, "dashboard.topRanking"), u"emptyLine"_s),
              QStringList{u"Noch keine Bewertungen vorhanden."_s});
    // Proves that this label name finds lines while privacy is off; without it, the empty result
    // at the end could come from a wrong name.
    EXPECT_TRUE(textsBelow(page, u"lineTitle"_s).contains(u"Begegnungen diesen Monat"_s));

    // Goes through the window's keyboard shortcut, not the state, so the way from the key to the
    // page is tested too.
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(50);
    EXPECT_EQ(inPage(Page::Dashboard, "pageTitle")->property("text").toString(), u"Willkommen"_s);
    EXPECT_EQ(inPage(Page::Dashboard, "pageSubtitle")->property("text").toString(),
              u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s);
    // Builds a list of four equal dashes. The tiles must still be visible, since hidden ones would
    // give an empty list.
    EXPECT_EQ(textsBelow(inPage(Page::Dashboard, "dashboard.tiles"), u"metricValue"_s),
              (QStringList(4, u"—"_s)));
    for (const char* card : {"dashboard.quickCheck", "dashboard.activity", "dashboard.topRanking",
                             "dashboard.goals", "dashboard.latestEvents"})
        EXPECT_FALSE(inPage(Page::Dashboard, card)->isVisible()) << card;
    EXPECT_TRUE(textsBelow(page, u"lineTitle"_s).isEmpty()) << "nothing below the tiles";
}

} // namespace
} // namespace flirtdex
