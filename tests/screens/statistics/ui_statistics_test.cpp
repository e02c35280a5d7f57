// The statistics page in the real window: its link opens the compatibility
// page, whose cards expand on a tap and with Enter.
#include "screens/statistics/compatibility_state.h"
#include "screens/statistics/statistics_page_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class StatisticsWindow : public test::Window {};

TEST_F(StatisticsWindow, TheLinkOpensTheCompatibilityPageWhoseCardsExpand)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    world.db().savePerson({{u"name"_s, u"Lena"_s}, {u"location"_s, u"Bern"_s}});
    load();
    QQuickItem* page = openPage(Page::Statistics);
    auto* state = page->findChild<StatisticsPageState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    idle();
    EXPECT_TRUE(inPage(Page::Statistics, "statistics.activityChart")->isVisible());
    EXPECT_FALSE(inPage(Page::Statistics, "statistics.distribution")->isVisible()) << "nobody is rated";

    click(inPage(Page::Statistics, "statistics.compatibilityLink"));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    auto* compatibility = item("compatibilityPage")->findChild<CompatibilityState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compatibility->busy(); }, 10000));
    ASSERT_TRUE(waitOverlaysStill());
    EXPECT_EQ(item("compatibility.bestName")->property("text").toString(), u"Lena"_s);

    // Tab stays on the page on top: the window beneath is out of its reach.
    QQuickItem* compatibilityPage = item("compatibilityPage");
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused == compatibilityPage || compatibilityPage->isAncestorOf(focused))
            << "Tab " << i + 1 << " reached " << focused->objectName().toStdString();
    }

    QQuickItem* card = item("compatibility.card.0");
    ASSERT_NE(card, nullptr);
    const qreal collapsed = card->height();
    EXPECT_FALSE(card->property("expanded").toBool());
    click(item("compatibility.toggle.0"));
    idle();
    EXPECT_TRUE(card->property("expanded").toBool());
    EXPECT_GT(card->height(), collapsed + 40);
    EXPECT_EQ(item("compatibility.scoreLine")->property("text").toString(), u"Score 33% · Datengrundlage 12%"_s);

    // The keyboard: the list holds the focus and shows it on the current
    // card; Enter folds it, the arrows move, Space unfolds the next one.
    QQuickItem* list = item("compatibility.list");
    list->forceActiveFocus();
    EXPECT_TRUE(card->property("highlighted").toBool());
    key(Qt::Key_Return);
    EXPECT_FALSE(card->property("expanded").toBool());
    key(Qt::Key_Down);
    QQuickItem* second = item("compatibility.card.1");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->property("highlighted").toBool());
    EXPECT_FALSE(card->property("highlighted").toBool());
    key(Qt::Key_Space);
    EXPECT_TRUE(second->property("expanded").toBool());

    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays->property("empty").toBool(); }, 2000));
}

// On a chart too narrow for every month's name, every second name shows,
// each under its own month's bar.
TEST_F(StatisticsWindow, TheMonthNamesStandUnderTheirBars)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    load();
    QQuickItem* page = openPage(Page::Statistics);
    auto* state = page->findChild<StatisticsPageState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    idle();
    int shown = 0;
    for (int month = 0; month < 12; ++month) {
        const QByteArray index = QByteArray::number(month);
        QQuickItem* bar = inPage(Page::Statistics, QByteArray("statistics.monthBar." + index).constData());
        QQuickItem* label = inPage(Page::Statistics, QByteArray("statistics.monthLabel." + index).constData());
        ASSERT_NE(bar, nullptr) << month;
        ASSERT_NE(label, nullptr) << month;
        if (label->opacity() == 0)
            continue;
        ++shown;
        const qreal barLeft = bar->mapToScene({0, 0}).x();
        const qreal labelMiddle = label->mapToScene({label->width() / 2, 0}).x();
        EXPECT_GE(labelMiddle, barLeft) << month;
        EXPECT_LE(labelMiddle, barLeft + bar->width()) << month;
    }
    EXPECT_GE(shown, 6);
}

} // namespace
} // namespace flirtdex
