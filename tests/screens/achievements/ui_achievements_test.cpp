// The achievement board in the real window, driven by the keyboard.
#include "screens/achievements/achievements_page_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class AchievementsWindow : public test::Window {};

TEST_F(AchievementsWindow, TheFocusedBoardShowsItsCurrentCardAndTheArrowsMoveIt)
{
    load();
    QQuickItem* page = openPage(Page::Achievements);
    // The state object is found by its type below the page. The test waits until it is no longer
    // busy, because the cards are looked up by index right after.
    auto* state = page->findChild<AchievementsPageState*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
    idle();
    QQuickItem* first = inPage(Page::Achievements, "achievements.card.0");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->property("highlighted").toBool()) << "no focus, no mark";

    inPage(Page::Achievements, "achievements.board")->forceActiveFocus();
    EXPECT_TRUE(first->property("highlighted").toBool());
    // One step to the right moves the mark from card 0 to card 1, and card 0 loses it.
    key(Qt::Key_Right);
    EXPECT_FALSE(first->property("highlighted").toBool());
    EXPECT_TRUE(inPage(Page::Achievements, "achievements.card.1")->property("highlighted").toBool());
}

// The longest names are the Italian ones: no card of the board cuts its title
// or description, in the one column of a narrow window either.
TEST_F(AchievementsWindow, NoItalianTitleOrDescriptionIsCut)
{
    // Written before load(), so the language is already stored when the window comes up.
    world.db().setSetting(u"app_language"_s, u"it"_s);
    load();
    for (const int width : {700, 1280}) {
        window->resize(width, 800);
        QQuickItem* page = openPage(Page::Achievements);
        auto* state = page->findChild<AchievementsPageState*>();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 10000));
        QQuickItem* board = inPage(Page::Achievements, "achievements.board");
        ASSERT_NE(board, nullptr);
        const int count = board->property("count").toInt();
        // An empty board would let the loop below pass without looking at a single card.
        ASSERT_GT(count, 10);
        for (int index = 0; index < count; ++index) {
            constexpr int contain = 4;  // GridView.Contain
            // A GridView creates items only around its visible part, so each index is scrolled
            // into view before its card is looked up.
            QMetaObject::invokeMethod(board, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
            const QByteArray name = "achievements.card." + QByteArray::number(index);
            QQuickItem* card = nullptr;
            // The single = is meant: the lambda stores the card it finds, and a null pointer keeps
            // the wait going.
            ASSERT_TRUE(QTest::qWaitFor([&] { return (card = inPage(Page::Achievements, name.constData())); }, 2000));
            for (const char* text : {"achievementTitle", "achievementDescription"}) {
                auto* shown = card->findChild<QQuickItem*>(QString::fromLatin1(text));
                ASSERT_NE(shown, nullptr);
                // A QML Text sets truncated when its text was elided or did not fit its line
                // limit, so this catches a cut that the text property does not show.
                EXPECT_FALSE(shown->property("truncated").toBool())
                    << width << " px: " << shown->property("text").toString().toStdString();
            }
        }
    }
}

} // namespace
} // namespace flirtdex
