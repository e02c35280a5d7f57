// The rankings page in the real window: the custom period dialog with the
// keyboard, and a row opening the ranking profile and back.
#include "screens/rankings/ranking_profile_state.h"
#include "screens/rankings/rankings_page_state.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class RankingsWindow : public test::Window {
protected:
    void openRankings()
    {
        const QString category = world.db().table(u"rating_categories"_s).first().value(u"id"_s).toString();
        const QList<std::pair<QString, double>> persons{{u"Anna"_s, 9.0}, {u"Berta"_s, 8.0}};
        for (const auto& [name, value] : persons) {
            world.clock().advance(1s);
            world.db().savePerson({{u"name"_s, name}});
            world.db().saveRating(world.db().persons().first().value(u"id"_s).toString(), category, value);
        }
        anna = world.db().persons({}, true).first().value(u"id"_s).toString();
        load();
        page = openPage(Page::Rankings);
        ASSERT_NE(page, nullptr);
        state = page->findChild<RankingsPageState*>();
        ASSERT_NE(state, nullptr);
        settle(*state);
    }
    [[nodiscard]] bool dialogShown(bool open)
    {
        return QTest::qWaitFor([&] {
            QObject* dialog = page->findChild<QObject*>(u"rankings.periodDialog"_s);
            return dialog && dialog->property(open ? "opened" : "visible").toBool() == open;
        }, 3000);
    }
    // Opens the dialog, replaces the days with text and presses Enter.
    void enterPeriod(const char* text)
    {
        click(inPage(Page::Rankings, "rankings.customPeriod"));
        ASSERT_TRUE(dialogShown(true));
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        type(text);
        key(Qt::Key_Return);
        ASSERT_TRUE(dialogShown(false));
        settle(*state);
    }
    // The part of a row with the given object name.
    [[nodiscard]] QQuickItem* rowPart(int position, const QString& name)
    {
        const QByteArray rowName = "rankings.row." + QByteArray::number(position);
        QQuickItem* row = inPage(Page::Rankings, rowName.constData());
        QList<QQuickItem*> queue{row};
        while (row && !queue.isEmpty()) {
            QQuickItem* next = queue.takeFirst();
            if (next->objectName() == name)
                return next;
            queue.append(next->childItems());
        }
        return nullptr;
    }
    [[nodiscard]] QString rowSubtitle(int position)
    {
        QQuickItem* subtitle = rowPart(position, u"rankings.rowSubtitle"_s);
        return subtitle ? subtitle->property("text").toString() : QString();
    }

    QQuickItem* page = nullptr;
    RankingsPageState* state = nullptr;
    QString anna;
};

TEST_F(RankingsWindow, TheCustomPeriodDialogTakesDaysWithEnterAndRefusesZero)
{
    ASSERT_NO_FATAL_FAILURE(openRankings());
    EXPECT_EQ(rowSubtitle(0), u"Podiumsplatz 1"_s);
    // The medal is a picture drawn off the GUI thread; it arrives.
    QQuickItem* medal = rowPart(0, u"rankings.rowMedal"_s);
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->property("text").toString(), u"🥇"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return medal->property("status").toInt() == 1; }, 3000)); // Image.Ready
    EXPECT_FALSE(rowPart(0, u"rankings.rowPlace"_s)->isVisible());
    ASSERT_NE(inPage(Page::Rankings, "rankings.period.none"), nullptr);
    EXPECT_TRUE(inPage(Page::Rankings, "rankings.period.none")->property("checked").toBool());

    enterPeriod("45");
    EXPECT_EQ(state->period(), 45);
    EXPECT_FALSE(inPage(Page::Rankings, "rankings.period.none")->property("checked").toBool());
    for (const char* preset : {"rankings.period.30", "rankings.period.60"})
        EXPECT_FALSE(inPage(Page::Rankings, preset)->property("checked").toBool()) << preset;
    EXPECT_EQ(rowSubtitle(0), u"Noch keine Vergleichsdaten für diesen Zeitraum"_s);
    QQuickItem* commentary = inPage(Page::Rankings, "rankings.commentaryHeading");
    ASSERT_NE(commentary, nullptr);
    EXPECT_TRUE(commentary->isVisible());
    EXPECT_EQ(commentary->property("text").toString(), u"Chart-Kommentar"_s);

    enterPeriod("0");
    EXPECT_EQ(state->period(), 45) << "a period of 0 days is refused";

    // Escape closes the dialog without a change; the field is prefilled.
    click(inPage(Page::Rankings, "rankings.customPeriod"));
    ASSERT_TRUE(dialogShown(true));
    ASSERT_NE(item("rankings.periodDays"), nullptr);
    EXPECT_EQ(item("rankings.periodDays")->property("text").toString(), u"45"_s);
    type("9");
    key(Qt::Key_Escape);
    ASSERT_TRUE(dialogShown(false));
    EXPECT_EQ(state->period(), 45);

    // A preset chip.
    click(inPage(Page::Rankings, "rankings.period.7"));
    settle(*state);
    EXPECT_EQ(state->period(), 7);
    EXPECT_TRUE(inPage(Page::Rankings, "rankings.period.7")->property("checked").toBool());
}

// The commentary is the list's last row, below the rows and scrolling with
// them, and the scroll bar runs beside the scores, not over them.
TEST_F(RankingsWindow, TheCommentaryEndsTheListAndTheBarLeavesTheScoresFree)
{
    ASSERT_NO_FATAL_FAILURE(openRankings());
    window->resize(700, 800);
    enterPeriod("45");
    idle();
    QQuickItem* list = inPage(Page::Rankings, "rankings.list");
    QQuickItem* commentary = inPage(Page::Rankings, "rankings.commentary");
    QQuickItem* last = inPage(Page::Rankings, "rankings.row.1");
    ASSERT_TRUE(list && commentary && last);
    EXPECT_EQ(commentary->parentItem(), list->property("contentItem").value<QQuickItem*>());
    EXPECT_GE(commentary->mapToScene({0, 0}).y(), last->mapToScene({0, last->height()}).y());

    auto* bar = list->property("ScrollBar.vertical").value<QQuickItem*>();
    QQuickItem* barItem = nullptr;
    for (QQuickItem* child : list->parentItem()->childItems())
        barItem = child->inherits("QQuickScrollBar") ? child : barItem;
    ASSERT_NE(barItem, nullptr) << (bar ? "bar inside the list" : "no bar");
    EXPECT_GE(barItem->mapToScene({0, 0}).x(), last->mapToScene({last->width(), 0}).x());
}

// A choice chip stays ticked when it is clicked again: one chip always shows
// the period on.
TEST_F(RankingsWindow, ClickingTheChosenPeriodKeepsItTicked)
{
    ASSERT_NO_FATAL_FAILURE(openRankings());
    for (const auto& [name, days] : {std::pair{"rankings.period.7", 7}, std::pair{"rankings.period.none", 0}}) {
        QQuickItem* chip = inPage(Page::Rankings, name);
        ASSERT_NE(chip, nullptr) << name;
        click(chip);
        settle(*state);
        click(inPage(Page::Rankings, name));
        settle(*state);
        EXPECT_EQ(state->period(), days) << name;
        EXPECT_TRUE(inPage(Page::Rankings, name)->property("checked").toBool()) << name;
        for (const char* other : {"rankings.period.none", "rankings.period.7", "rankings.period.30"}) {
            if (QByteArray(other) != name) {
                EXPECT_FALSE(inPage(Page::Rankings, other)->property("checked").toBool()) << other;
            }
        }
    }
}

// Enter held down on text that is no period closes the dialog once: its
// repeats do not reach the "Eigener Zeitraum" chip, which has the focus back.
TEST_F(RankingsWindow, AHeldEnterDoesNotOpenTheDialogAgain)
{
    ASSERT_NO_FATAL_FAILURE(openRankings());
    ASSERT_NO_FATAL_FAILURE(enterPeriod("45"));
    click(inPage(Page::Rankings, "rankings.customPeriod"));
    ASSERT_TRUE(dialogShown(true));
    key(Qt::Key_A, Qt::ControlModifier);
    type("abc");
    QTest::keyPress(window, Qt::Key_Return);
    ASSERT_TRUE(dialogShown(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inPage(Page::Rankings, "rankings.customPeriod")->hasActiveFocus(); }, 2000));
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
    QCoreApplication::sendEvent(window, &repeat);
    QTest::keyRelease(window, Qt::Key_Return);
    EXPECT_FALSE(page->findChild<QObject*>(u"rankings.periodDialog"_s)->property("visible").toBool());
    EXPECT_EQ(state->period(), 45);

    // A new press opens it.
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogShown(true));
}

// Without a mouse: the list takes the focus, the arrows move through the
// rows, and Enter opens the current one.
TEST_F(RankingsWindow, TheKeyboardOpensARankingProfile)
{
    ASSERT_NO_FATAL_FAILURE(openRankings());
    auto* shellState = qobject_cast<AppShellState*>(shell);
    // The spy has to exist before the key press, since it records only signals sent after it was
    // made.
    QSignalSpy requested(shellState, &AppShellState::overlayRequested);
    QQuickItem* list = inPage(Page::Rankings, "rankings.list");
    ASSERT_NE(list, nullptr);
    list->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasActiveFocus());
    // No arrow key has been pressed: taking the focus is enough to make the first row the current
    // one.
    EXPECT_TRUE(inPage(Page::Rankings, "rankings.row.0")->property("highlighted").toBool());
    key(Qt::Key_Return);
    ASSERT_EQ(requested.count(), 1);
    // The second argument of the signal carries the properties for the overlay's page, among them
    // whose profile it shows.
    EXPECT_EQ(requested.first().at(1).toMap().value(u"personId"_s).toString(), anna);
}

TEST_F(RankingsWindow, ARowOpensTheRankingProfileAndEscapeComesBack)
{
    ASSERT_NO_FATAL_FAILURE(openRankings());
    auto* shellState = qobject_cast<AppShellState*>(shell);
    QSignalSpy requested(shellState, &AppShellState::overlayRequested);
    click(inPage(Page::Rankings, "rankings.row.0"));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().at(0).toString(), u"RankingProfilePage.qml"_s);
    EXPECT_EQ(requested.first().at(1).toMap().value(u"personId"_s).toString(), anna);

    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    auto* profile = item("rankingProfile")->findChild<RankingProfileState*>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile->busy(); }, 10000));
    // The cards are built over a few frames once the profile is read.
    QQuickItem* body = item("rankingProfile.body");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->property("item").value<QQuickItem*>() != nullptr; }, 10000));
    ASSERT_TRUE(waitOverlaysStill());
    EXPECT_EQ(item("rankingProfile.label")->property("text").toString(), u"Anna"_s);
    EXPECT_EQ(item("overlay.title")->property("text").toString(), u"Ranking-Profil"_s);
    // The sections below the first screen are built once the page scrolls
    // (or at once where the window shows where they begin).
    QQuickItem* scroller = item("rankingProfile.scroller");
    ASSERT_NE(scroller, nullptr);
    scroller->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("rankingProfile.ratings") != nullptr; }, 10000));
    EXPECT_TRUE(item("rankingProfile.ratings")->isVisible());
    EXPECT_FALSE(item("rankingProfile.insiders")->isVisible());
    EXPECT_TRUE(item("rankingProfile.interview")->isVisible());

    // Gone while open: the empty view.
    world.db().softDeletePerson(anna);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile->available(); }, 10000));
    idle();
    EXPECT_TRUE(item("rankingProfile.gone")->isVisible());

    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays->property("empty").toBool(); }, 2000));
    settle(*state);
    EXPECT_EQ(state->rows()->count(), 1);
}

} // namespace
} // namespace flirtdex
