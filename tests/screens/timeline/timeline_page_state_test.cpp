// The timeline page's state on a real store: year groups, the order by
// rating, closed groups across changes, the person choice and deleting.
#include "data/records/records.h"
#include "screens/timeline/timeline_detail_state.h"
#include "states/privacy.h"
#include "screens/timeline/timeline_page_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;
using namespace std::chrono_literals;

class TimelineState : public ::testing::Test {
protected:
    TimelineState()
    {
        // The members are initialised before this body runs, so page is built on a store that
        // isn't open yet.
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        mia = addPerson(u"Mia"_s);
        lena = addPerson(u"Lena"_s);
    }

    QString addPerson(const QString& name)
    {
        world.clock().advance(1s);
        world.db().savePerson({{u"name"_s, name}});
        return world.db().persons().first().value(u"id"_s).toString();
    }
    void addEvent(const QString& person, const QString& title, int year, std::optional<int> rating = {})
    {
        // Each event a day after the one before, so the newest is the last added.
        world.db().addEvent({person, {}, title, {}, test::localTime(year, 6, ++day), rating});
    }
    void show()
    {
        page.setActive(true);
        settle(page);
    }
    // The list as text once arranged: "[2024:2]" for a year head, the title
    // for an event.
    [[nodiscard]] QStringList shown()
    {
        settle(page);
        QStringList list;
        for (const Row& row : page.entries()->rows()) {
            if (row.value(u"kind").toString() == u"year")
                list << u"["_s + row.value(u"year").toString() + u":"_s + row.value(u"count").toString() + u"]"_s;
            else
                list << row.value(u"title").toString();
        }
        return list;
    }

    // The order of these three members matters: page needs the store of world, and tester needs
    // the model of page. They are destroyed in reverse, so neither outlives what it refers to.
    test::World world;
    TimelinePageState page{world.db()};
    // Checks the model's indexes and signals whenever rows change, and ends the run with a fatal
    // message on an inconsistency, even where the visible list would look right.
    QAbstractItemModelTester tester{page.entries(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QString mia;
    QString lena;
    int day = 0;
};

TEST_F(TimelineState, GroupsByYearNewestFirstAndByRatingInOrderOfFirstOccurrence)
{
    // The running day puts these on 1 June 2022, 2 June 2024, 3 June 2024 and 4 June 2023, so Park
    // comes before Bar within 2024.
    addEvent(mia, u"Kino"_s, 2022, 3);
    addEvent(lena, u"Bar"_s, 2024);
    addEvent(mia, u"Park"_s, 2024, 5);
    addEvent(lena, u"See"_s, 2023, 5);
    show();
    EXPECT_EQ(shown(), (QStringList{u"[2024:2]"_s, u"Park"_s, u"Bar"_s, u"[2023:1]"_s, u"See"_s, u"[2022:1]"_s,
                                    u"Kino"_s}));
    page.setByRating(true);
    // Rated order: Park (2024), See (2023), Kino (2022), Bar (2024): 2024's
    // group comes first and keeps both of its events together.
    EXPECT_EQ(shown(), (QStringList{u"[2024:2]"_s, u"Park"_s, u"Bar"_s, u"[2023:1]"_s, u"See"_s, u"[2022:1]"_s,
                                    u"Kino"_s}));
    // The count in the head follows the filter: unrated Bar drops out and 2024 goes from 2 to 1.
    page.setRatedOnly(true);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s, u"[2023:1]"_s, u"See"_s, u"[2022:1]"_s, u"Kino"_s}));
}

// A journal longer than the first look: its newest entries may show before
// the whole list, with the count of every entry of their year, and each list
// shown on the way is the top of the whole one.
TEST_F(TimelineState, EveryListOnTheWayIsTheTopOfTheWholeOne)
{
    for (int i = 0; i < 110; ++i)
        world.db().addEvent({mia, {}, u"Alt %1"_s.arg(i), {}, test::localTime(2023, 1 + i / 28, 1 + i % 28), {}});
    for (int i = 0; i < 150; ++i)
        world.db().addEvent({lena, {}, u"Neu %1"_s.arg(i), {}, test::localTime(2024, 1 + i / 28, 1 + i % 28), {}});
    page.setFirstLookFrom(200);
    QList<QStringList> lists;
    QObject::connect(&page, &TimelinePageState::listChanged, &page, [&] {
        QStringList list;
        for (const Row& row : page.entries()->rows()) {
            list << (row.value(u"kind").toString() == u"year"
                         ? row.value(u"year").toString() + u':' + row.value(u"count").toString()
                         : row.value(u"title").toString());
        }
        lists << list;
    });
    show();
    QStringList whole{u"2024:150"_s};
    for (int i = 149; i >= 0; --i)
        whole << u"Neu %1"_s.arg(i);
    whole << u"2023:110"_s;
    for (int i = 109; i >= 0; --i)
        whole << u"Alt %1"_s.arg(i);
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(lists.last(), whole);
    for (const QStringList& list : std::as_const(lists))
        EXPECT_EQ(list, whole.mid(0, list.size()));
    // A journal read about as soon as a first look shows one list only.
    TimelinePageState small{world.db()};
    QSignalSpy smallLists(&small, &TimelinePageState::listChanged);
    small.setActive(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !small.loading(); }, 10000));
    EXPECT_EQ(smallLists.count(), 1);
    // Each entry shown opens with its row.
    EXPECT_EQ(page.eventAt(1).value(u"title"_s).toString(), u"Neu 149"_s);
    EXPECT_EQ(page.eventAt(int(whole.size()) - 1).value(u"title"_s).toString(), u"Alt 0"_s);
}

TEST_F(TimelineState, AClosedYearStaysClosedAcrossAChangeElsewhere)
{
    addEvent(mia, u"Kino"_s, 2023);
    addEvent(mia, u"Park"_s, 2024);
    show();
    page.toggleYear(u"2023"_s);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s, u"[2023:1]"_s}));
    addEvent(lena, u"Bar"_s, 2023);
    settle(page);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s, u"[2023:2]"_s}));
    page.toggleYear(u"2023"_s);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s, u"[2023:2]"_s, u"Bar"_s, u"Kino"_s}));
}

TEST_F(TimelineState, APersonWhoseEventsAreGoneStaysChosenAndSaysSo)
{
    addEvent(mia, u"Kino"_s, 2023);
    addEvent(lena, u"Bar"_s, 2024);
    show();
    ASSERT_EQ(page.personChoices().size(), 3);
    EXPECT_EQ(page.personChoices().at(0).toMap().value(u"label"_s), u"Alle Personen"_s);
    EXPECT_EQ(page.personChoices().at(1).toMap().value(u"label"_s), u"Lena"_s);
    page.choosePerson(2);
    EXPECT_EQ(page.personIndex(), 2);
    EXPECT_EQ(shown(), (QStringList{u"[2023:1]"_s, u"Kino"_s}));

    const QString kino = world.db().events(mia).first().value(u"id"_s).toString();
    page.deleteEvent(kino);
    settle(page);
    EXPECT_TRUE(page.noMatch());
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page.filter().personId, mia);
    ASSERT_EQ(page.personChoices().size(), 3);
    EXPECT_EQ(page.personIndex(), 2);
    EXPECT_EQ(page.personChoices().at(2).toMap().value(u"label"_s), u"Mia"_s);
    EXPECT_EQ(page.personChoices().at(2).toMap().value(u"suffix"_s), u" (keine Einträge)"_s);

    page.choosePerson(0);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Bar"_s}));
    EXPECT_EQ(page.personChoices().size(), 2);
}

// The choice box is rebuilt only when its persons or the chosen one change,
// not on every reload: a journal may list thousands of persons.
TEST_F(TimelineState, TheChoicesChangeOnlyWithTheirPersons)
{
    addEvent(mia, u"Kino"_s, 2023);
    show();
    QSignalSpy choices(&page, &TimelinePageState::choicesChanged);
    world.db().updateEvent(world.db().events(mia).first().value(u"id"_s).toString(),
                           {u"Kino am Abend"_s, {}, {}, test::localTime(2023, 6, 1), 4});
    EXPECT_EQ(shown(), (QStringList{u"[2023:1]"_s, u"Kino am Abend"_s}));
    EXPECT_EQ(choices.count(), 0);

    addEvent(lena, u"Bar"_s, 2024);
    settle(page);
    EXPECT_EQ(choices.count(), 1);
    EXPECT_EQ(page.personChoices().at(1).toMap().value(u"label"_s), u"Lena"_s);
    page.choosePerson(2);
    EXPECT_EQ(choices.count(), 2);
    EXPECT_EQ(page.personChoice().value(u"label"_s), u"Mia"_s);
}

// Two persons of the same name are told apart in the choice by their place.
TEST_F(TimelineState, PersonsOfTheSameNameCarryTheirPlaceInTheChoice)
{
    const QString other = addPerson(u"Mia"_s);
    world.db().update(u"persons"_s, other, {{u"location"_s, u"Graz"_s}});
    world.db().update(u"persons"_s, mia, {{u"location"_s, u"Linz"_s}});
    addEvent(mia, u"Kino"_s, 2023);
    addEvent(other, u"Park"_s, 2024);
    show();
    QStringList labels;
    for (const QVariant& choice : page.personChoices())
        labels << choice.toMap().value(u"label"_s).toString();
    EXPECT_EQ(labels, (QStringList{u"Alle Personen"_s, u"Mia · Graz"_s, u"Mia · Linz"_s}));
}

// The person choice lists the names in the language's order, not by their
// newest event: "Ärger" stands beside the A, not after "Mia".
TEST_F(TimelineState, ThePersonChoiceListsTheNamesInOrder)
{
    const QString aerger = addPerson(u"Ärger"_s);
    addEvent(mia, u"Kino"_s, 2023);
    addEvent(aerger, u"Bar"_s, 2024);
    addEvent(lena, u"Park"_s, 2025);
    show();
    QStringList labels;
    for (const QVariant& choice : page.personChoices())
        labels << choice.toMap().value(u"label"_s).toString();
    EXPECT_EQ(labels, (QStringList{u"Alle Personen"_s, u"Ärger"_s, u"Lena"_s, u"Mia"_s}));
    page.choosePerson(1);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Bar"_s}));
}

TEST_F(TimelineState, DateBoundsStayWithinTheirRangeAndFilter)
{
    addEvent(mia, u"Kino"_s, 2023);
    addEvent(mia, u"Park"_s, 2024);
    show();
    EXPECT_EQ(page.fromLabel(), u"Von Datum"_s);
    EXPECT_EQ(page.toLabel(), u"Bis Datum"_s);
    page.setBound({1999, 12, 31}, false);
    EXPECT_EQ(page.fromLabel(), u"Von Datum"_s);
    page.setBound({2024, 1, 1}, false);
    EXPECT_EQ(page.fromLabel(), u"2024-01-01"_s);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s}));
    // The clock stands at 2024-05-01: a year ahead is the last day.
    page.setBound({2025, 5, 2}, true);
    EXPECT_EQ(page.toLabel(), u"Bis Datum"_s);
    page.setBound({2024, 6, 1}, true);
    EXPECT_EQ(page.toLabel(), u"2024-06-01"_s);
    settle(page);
    EXPECT_TRUE(page.noMatch());  // Park is at noon, after the day's 00:00

    // A chosen bound can be taken away again, each side on its own.
    EXPECT_TRUE(page.hasFrom());
    EXPECT_TRUE(page.hasTo());
    page.clearBound(true);
    EXPECT_FALSE(page.hasTo());
    EXPECT_EQ(page.toLabel(), u"Bis Datum"_s);
    settle(page);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s}));
    page.clearBound(false);
    EXPECT_FALSE(page.hasFrom());
    settle(page);
    EXPECT_EQ(shown(), (QStringList{u"[2024:1]"_s, u"Park"_s, u"[2023:1]"_s, u"Kino"_s}));
}

TEST_F(TimelineState, EmptyJournalShowsTheEmptyViewAndTheDetailShowsTheRowItWasGiven)
{
    show();
    EXPECT_TRUE(page.empty());
    EXPECT_FALSE(page.noMatch());

    TimelineDetailState detail;
    // The detail needs no store and must cope with poor values: an unreadable date and a blank
    // description become empty texts, and the blank tag between the commas is dropped.
    detail.setEvent({{u"title"_s, u"Kino"_s}, {u"person_name"_s, u"Mia"_s}, {u"contact_ended"_s, 1},
                     {u"happened_at"_s, u"kaputt"_s}, {u"description"_s, u"  "_s},
                     {u"tag_names"_s, u"a, ,b"_s}, {u"rating"_s, 2}});
    EXPECT_EQ(detail.personLabel(), u"⛔ Mia"_s);
    EXPECT_EQ(detail.dateText(), QString());
    EXPECT_EQ(detail.description(), QString());
    EXPECT_EQ(detail.tags(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(detail.ratingLabel(), u"2 / 5"_s);
}

// The open detail page redraws when privacy mode is switched, not only when
// it is opened again.
TEST(TimelineDetail, FollowsPrivacyModeWhileOpen)
{
    TimelineDetailState detail;
    detail.setEvent({{u"title"_s, u"Kino"_s}, {u"person_name"_s, u"Mia"_s}, {u"description"_s, u"Popcorn"_s},
                     {u"tag_names"_s, u"a"_s}});
    QSignalSpy changed(&detail, &TimelineDetailState::eventChanged);
    Privacy::instance()->setOn(true);
    EXPECT_EQ(changed.count(), 1);
    const QStringList hidden{detail.title(), detail.personLabel(), detail.description(), detail.tags().join(u',')};
    Privacy::instance()->setOn(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(hidden, (QStringList{u"Privater Eintrag"_s, u"Privater Eintrag"_s, u"—"_s, u"—"_s}));
    EXPECT_EQ(detail.title(), u"Kino"_s);
}

} // namespace
} // namespace flirtdex
