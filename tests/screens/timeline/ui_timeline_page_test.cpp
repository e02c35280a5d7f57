// The timeline page in the real window: closing a year group, deleting an
// event after the question, editing in the event dialog and opening an event.
#include "screens/timeline/timeline_page_state.h"
#include "data/records/records.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TimelineWindow : public test::Window {
protected:
    // Mia has "Kino" in 2023 and "Park" in 2024.
    void openTimeline()
    {
        world.db().savePerson({{u"name"_s, u"Mia"_s}});
        mia = world.db().persons().first().value(u"id"_s).toString();
        world.db().addEvent({mia, {}, u"Kino"_s, u"Popcorn"_s, test::localTime(2023, 3, 4), 4});
        world.db().addEvent({mia, {}, u"Park"_s, {}, test::localTime(2024, 4, 5)});
        kino = world.db().events().last().value(u"id"_s).toString();
        park = world.db().events().first().value(u"id"_s).toString();
        load();
        page = openPage(Page::Timeline);
        ASSERT_NE(page, nullptr);
        state = page->findChild<TimelinePageState*>();
        ASSERT_NE(state, nullptr);
        settle(*state);
    }
    QQuickItem* card(const QString& id)
    {
        const QByteArray name = "timeline.card." + id.toUtf8();
        return inPage(Page::Timeline, name.constData());
    }
    // A card or year head on screen: in one of the rows the list shows. The
    // list keeps rows it no longer shows for reuse, hidden, until it gives
    // them other events.
    [[nodiscard]] bool listShows(const QString& name)
    {
        QQuickItem* list = inPage(Page::Timeline, "timeline.list");
        const int count = list ? list->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
            if (row && row->findChild<QQuickItem*>(name))
                return true;
        }
        return false;
    }
    [[nodiscard]] bool shown(const QString& id) { return listShows(u"timeline.card."_s + id); }
    [[nodiscard]] bool headShown(const char* name) { return listShows(QString::fromLatin1(name)); }
    [[nodiscard]] bool waitPopup(const char* name, bool open)
    {
        return QTest::qWaitFor([&] {
            QObject* popup = page->findChild<QObject*>(QString::fromLatin1(name));
            return popup && popup->property(open ? "opened" : "visible").toBool() == open;
        }, 3000);
    }

    QString mia;
    QString kino;
    QString park;
    QQuickItem* page = nullptr;
    // Found as a child of the page, which owns it; both pointers are null until openTimeline() has
    // run.
    TimelinePageState* state = nullptr;
};

// The filter card is the top of the list, not pinned above it: scrolled, it
// moves up with the events and leaves a low window to them.
TEST_F(TimelineWindow, TheFilterCardScrollsAwayWithTheEvents)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    const QString lena = world.db().persons().first().value(u"id"_s).toString();
    for (int day = 1; day <= 20; ++day)
        world.db().addEvent({.personId = lena, .title = u"Abend"_s, .happenedAt = test::localTime(2022, 1, day)});
    openTimeline();
    window->resize(700, 800);
    QQuickItem* list = inPage(Page::Timeline, "timeline.list");
    QQuickItem* filters = inPage(Page::Timeline, "timeline.filterCard");
    ASSERT_TRUE(list && filters);
    idle();
    const qreal top = filters->mapToScene({0, 0}).y();
    ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "enough events to scroll";
    list->setProperty("contentY", list->property("contentY").toReal() + 150);
    idle();
    EXPECT_DOUBLE_EQ(filters->mapToScene({0, 0}).y(), top - 150);
}

// The date picker of a filter: Page Up and Down turn the months, days beyond
// the range are dimmed, and a chosen day can be taken away again.
TEST_F(TimelineWindow, AFilterDateIsPickedWithTheKeyboardAndCleared)
{
    openTimeline();
    click(inPage(Page::Timeline, "timeline.to"));
    ASSERT_TRUE(waitPopup("timeline.datePicker", true));
    QQuickItem* month = item("datePicker.month");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->property("text").toString(), u"Mai"_s);
    EXPECT_EQ(item("datePicker.year")->property("currentText").toString(), u"2024"_s);
    key(Qt::Key_PageUp);
    EXPECT_EQ(month->property("text").toString(), u"April"_s);
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_EQ(month->property("text").toString(), u"Juni"_s);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopup("timeline.datePicker", false));
    settle(*state);
    EXPECT_EQ(state->toLabel(), u"2024-05-01"_s) << "turning months keeps the chosen day";

    QQuickItem* clear = inPage(Page::Timeline, "timeline.clearTo");
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    click(clear);
    settle(*state);
    EXPECT_EQ(state->toLabel(), u"Bis Datum"_s);
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(TimelineWindow, AClosedYearStaysClosedAfterAChangeElsewhere)
{
    openTimeline();
    ASSERT_NE(card(kino), nullptr);
    EXPECT_EQ(card(kino)->findChild<QQuickItem*>(u"timeline.month"_s)->property("text").toString(), u"MÄR"_s);
    click(inPage(Page::Timeline, "timeline.year.2023"));
    settle(*state);  // the list is arranged on a worker; removed rows are deleted later
    EXPECT_FALSE(shown(kino)) << "a closed group shows no card";
    QQuickItem* count = inPage(Page::Timeline, "timeline.year.2023")->findChild<QQuickItem*>(u"timeline.yearCount"_s);
    EXPECT_EQ(count->property("text").toString(), u"1 Einträge"_s);

    // Another page adds an event of 2023: the group stays closed and counts it.
    world.db().addEvent({mia, {}, u"Bar"_s, {}, test::localTime(2023, 8, 9)});
    settle(*state);
    count = inPage(Page::Timeline, "timeline.year.2023")->findChild<QQuickItem*>(u"timeline.yearCount"_s);
    EXPECT_EQ(count->property("text").toString(), u"2 Einträge"_s);
    EXPECT_FALSE(shown(kino));
    EXPECT_TRUE(shown(park));

    click(inPage(Page::Timeline, "timeline.year.2023"));
    settle(*state);
    EXPECT_TRUE(shown(kino));
}

// Escape keeps the event; "Löschen" removes it, and the message's
// "Rückgängig" brings it back with its id.
TEST_F(TimelineWindow, DeletingAsksFirstAndEscapeKeepsTheEventAndUndoBringsItBack)
{
    openTimeline();
    const QByteArray remove = "timeline.delete." + kino.toUtf8();
    click(inPage(Page::Timeline, remove.constData()));
    ASSERT_TRUE(waitPopup("timeline.deleteDialog", true));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitPopup("timeline.deleteDialog", false));
    EXPECT_EQ(world.db().events().size(), 2);

    click(inPage(Page::Timeline, remove.constData()));
    ASSERT_TRUE(waitPopup("timeline.deleteDialog", true));
    click(item("deleteConfirm"));
    settle(*state);
    EXPECT_EQ(world.db().events().size(), 1);
    idle();  // removed rows are deleted later
    EXPECT_FALSE(shown(kino));
    EXPECT_FALSE(headShown("timeline.year.2023"));

    ASSERT_TRUE(waitPopup("timeline.deleteDialog", false));
    QQuickItem* message = item("timeline.message");
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(), u"Timeline-Eintrag gelöscht."_s);
    click(item("timeline.messageAction"));
    EXPECT_FALSE(message->isVisible());
    settle(*state);
    EXPECT_EQ(world.db().events().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(kino); }, 3000));
}

TEST_F(TimelineWindow, TheEditDialogSavesAndATapOpensTheEventPage)
{
    openTimeline();
    const QByteArray edit = "timeline.edit." + kino.toUtf8();
    click(inPage(Page::Timeline, edit.constData()));
    ASSERT_TRUE(waitPopup("timeline.eventDialog", true));
    QQuickItem* title = item("eventDialog.titleInput");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->hasActiveFocus());
    key(Qt::Key_End);
    type(" 2");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopup("timeline.eventDialog", false));
    settle(*state);
    EXPECT_EQ(card(kino)->findChild<QQuickItem*>(u"timeline.title"_s)->property("text").toString(), u"Kino 2"_s);

    auto* shellState = qobject_cast<AppShellState*>(shell);
    QSignalSpy requested(shellState, &AppShellState::overlayRequested);
    click(card(kino));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().at(0).toString(), u"TimelineDetailPage.qml"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("timelineDetail.title") != nullptr; }, 2000));
    EXPECT_EQ(item("timelineDetail.title")->property("text").toString(), u"Kino 2"_s);
    EXPECT_EQ(item("timelineDetail.description")->property("text").toString(), u"Popcorn"_s);
}

} // namespace
} // namespace flirtdex
