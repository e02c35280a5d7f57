// The achievement board in the real window, driven by the keyboard.
#include "screens/achievements/achievements_page_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

class AchievementsWindow : public test::Window {};

TEST_F(AchievementsWindow, TheFocusedBoardShowsItsCurrentCardAndTheArrowsMoveIt)
{
    load();
    QQuickItem* page = openPage(Page::Achievements);
    auto* state = page->findChild<AchievementsPageState*>();
    // The cards are looked up only once the state has stopped being busy; the short wait after it
    // gives the window a few turns of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    QTest::qWait(50);
    QQuickItem* first = inPage(Page::Achievements, "achievements.card.0");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->property("highlighted").toBool()) << "no focus, no mark";

    // Focus alone marks card 0, with no key pressed. The arrow is then checked on both cards, so a
    // second mark that left the first one standing would fail too.
    inPage(Page::Achievements, "achievements.board")->forceActiveFocus();
    EXPECT_TRUE(first->property("highlighted").toBool());
    key(Qt::Key_Right);
    EXPECT_FALSE(first->property("highlighted").toBool());
    EXPECT_TRUE(inPage(Page::Achievements, "achievements.card.1")->property("highlighted").toBool());
}

} // namespace
} // namespace flirtdex
