// The people page's state on a real store: what the page shows, saved
// filters, quick edit, the trash with undo, and the search.
#include "data/analyses/dashboard_figures.h"
#include "data/records/records.h"
#include "data/store/sqlite_wrap.h"
#include "screens/people/people_page_state.h"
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

// Drives a PeoplePageState on an opened test store and checks the lists, texts and signals it
// gives back. The tests fill the store, show the page, change its filter, sort order, search text
// or the stored rows, and call settle() before they read a list, because the page reads and
// arranges in the background. Messages and offers arrive as signals, so a spy has to be attached
// before the step that sends them. The page works on the fixture's world, which outlives it
// because each test holds its page as a local.
class PeopleState : public ::testing::Test {
protected:
    // The tables can be read only once the asynchronous opening has finished. Both at(0) calls
    // rely on a fresh store already holding at least one status and one rating category. EXPECT is
    // used because an ASSERT cannot return from a constructor.
    PeopleState()
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        const Rows statuses = world.db().table(u"statuses"_s);
        firstStatus = statuses.at(0).value(u"id"_s).toString();
        firstStatusName = statuses.at(0).value(u"name"_s).toString();
        category = world.db().table(u"rating_categories"_s).at(0).value(u"id"_s).toString();
    }

    // Saves a person a second after the one before and returns its id.
    QString addPerson(const QString& name, QVariantMap columns = {})
    {
        // The store lists the newest change first, and the id is taken from that first row.
        // Without the step two persons could carry the same time, and first() might then name the
        // other one.
        world.clock().advance(1s);
        columns.insert(u"name"_s, name);
        world.db().savePerson(columns);
        return world.db().persons().first().value(u"id"_s).toString();
    }

    // Activating the page starts its read and settle() waits for it, so the lists can be checked
    // as soon as this returns.
    static void show(PeoplePageState& page)
    {
        page.setActive(true);
        settle(page);
    }

    // Shown titles in list order with privacy mode off. They are composed texts, not stored names:
    // a person whose contact has ended reads "⛔ Lena", a blank name "Ohne Namen".
    [[nodiscard]] static QStringList titles(const PeoplePageState& page)
    {
        QStringList list;
        for (const Row& row : page.persons()->rows())
            list << PersonListModel::titleOf(row, false);
        return list;
    }

    // Text of the newest signal, or an empty string when none was sent, so that a missing message
    // fails the comparison instead of reading past the end of the spy.
    [[nodiscard]] static QString lastMessage(const QSignalSpy& spy)
    {
        return spy.isEmpty() ? QString() : spy.last().at(0).toString();
    }

    test::World world;
    // Id and name of the first status in the store's order. The filter sheet lists the statuses in
    // that same order, which is why a test can expect this one directly behind the fixed entries.
    QString firstStatus;
    QString firstStatusName;
    QString category;
};

TEST_F(PeopleState, AnEmptyJournalCountsZeroAndShowsTheEmptyView)
{
    PeoplePageState page(world.db());
    show(page);
    EXPECT_EQ(page.shownCount(), 0);
    EXPECT_EQ(page.totalCount(), 0);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(page.emptyIcon(), u"people_outline"_s);
    EXPECT_EQ(page.emptyText(), u"Noch keine Personen angelegt. Starte mit einem Namen."_s);
    EXPECT_EQ(page.title(), u"Personen"_s);
    EXPECT_EQ(page.filterLabel(), u"Filter"_s);
}

TEST_F(PeopleState, AFilterNarrowsTheCountAndOnlyItMakesTheFilterActive)
{
    addPerson(u"Mia"_s, {{u"favorite"_s, 1}});
    addPerson(u"Lena"_s);
    PeoplePageState page(world.db());
    show(page);
    page.setSortMode(u"name"_s);
    settle(page);
    EXPECT_FALSE(page.filterActive()) << "a sort order is no filter";
    EXPECT_EQ(titles(page), (QStringList{u"Lena"_s, u"Mia"_s}));

    // The fields are status id, favourites only, only with a location, and minimum score; nullopt
    // lets every status pass. Mia alone is a favourite, so 1 person is shown while the total stays
    // at 2.
    page.setFilter({std::nullopt, true, false, 0});
    settle(page);
    EXPECT_TRUE(page.filterActive());
    EXPECT_EQ(page.filterLabel(), u"Filter aktiv"_s);
    EXPECT_EQ(page.shownCount(), 1);
    EXPECT_EQ(page.totalCount(), 2);

    // This replaces the whole filter, so favourites are no longer asked for. Neither person has a
    // score, and a minimum of 0.5 lets only rated persons through.
    page.setFilter({std::nullopt, false, false, 0.5});
    settle(page);
    EXPECT_TRUE(page.empty()) << "nobody is rated";
    EXPECT_EQ(page.emptyText(), u"Noch keine Personen angelegt. Starte mit einem Namen."_s);

    page.resetFilter();
    settle(page);
    EXPECT_FALSE(page.filterActive());
    EXPECT_EQ(page.sortMode(), u"name"_s) << "resetting keeps the sort order";
    EXPECT_EQ(page.shownCount(), 2);
    EXPECT_EQ(page.totalCount(), 2);
}

// The list is arranged on a worker: changes in quick succession show the
// last arrangement, never an older one that finished later.
TEST_F(PeopleState, ChangesInQuickSuccessionShowTheLastArrangement)
{
    addPerson(u"Mia"_s, {{u"favorite"_s, 1}});
    addPerson(u"Lena"_s);
    addPerson(u"Anna"_s, {{u"favorite"_s, 1}});
    PeoplePageState page(world.db());
    show(page);
    // Attached after the first list is shown, so that only signals caused by the three changes
    // below are counted.
    QSignalSpy lists(&page, &PeoplePageState::listChanged);
    page.setSortMode(u"name"_s);
    page.setFilter({std::nullopt, true, false, 0});
    // No settle() stands between the three changes, so each one overtakes the work of the one
    // before. Anna comes before Mia by name as well as by newest; it is the missing Lena and the
    // single signal that show the last state was arranged once.
    page.setSortMode(u"newest"_s);
    settle(page);
    EXPECT_EQ(titles(page), (QStringList{u"Anna"_s, u"Mia"_s}));
    EXPECT_EQ(lists.count(), 1) << "an arrangement made stale was shown";
    EXPECT_EQ(page.shownCount(), 2);
}

TEST_F(PeopleState, TheFilterSheetWorksOnACopyUntilApplied)
{
    addPerson(u"Mia"_s, {{u"favorite"_s, 1}});
    addPerson(u"Lena"_s);
    PeoplePageState page(world.db());
    show(page);
    // The page owns one sheet and hands out the same object each time, so this reference stays
    // usable through the later openings.
    FilterSheetState& sheet = *page.filterSheet();

    page.openFilterSheet();
    sheet.setFavoritesOnly(true);
    // 3.3 is shown as 3.5, the nearest half.
    sheet.setMinScore(3.3);
    EXPECT_EQ(sheet.minScoreText(), u"Mindestrating: 3.5"_s);
    EXPECT_FALSE(page.filterActive()) << "the page keeps its filter while the sheet is open";
    // Closed without applying: the next opening starts from the page's values.
    page.openFilterSheet();
    EXPECT_FALSE(sheet.favoritesOnly());
    EXPECT_EQ(sheet.minScore(), 0.0);
    EXPECT_EQ(sheet.minScoreText(), u"Mindestrating: 0.0"_s);

    sheet.setFavoritesOnly(true);
    // Only this call carries the sheet's values over to the page. The list is arranged anew
    // afterwards, hence the settle() before the titles are read.
    page.applyFilterSheet();
    settle(page);
    EXPECT_TRUE(page.filter().favoritesOnly);
    EXPECT_EQ(titles(page), QStringList{u"Mia"_s});
}

TEST_F(PeopleState, AVanishedStatusIsShownAsSuchAndMatchesNobodyUntilChanged)
{
    addPerson(u"Mia"_s, {{u"status_id"_s, firstStatus}});
    PeoplePageState page(world.db());
    show(page);
    // No status has this id. The filter still counts as set and matches nobody; it does not fall
    // back to showing everyone.
    page.setFilter({u"deleted-status"_s, false, false, 0});
    settle(page);
    EXPECT_TRUE(page.empty());

    FilterSheetState& sheet = *page.filterSheet();
    page.openFilterSheet();
    const QVariantList choices = sheet.statusChoices();
    ASSERT_EQ(choices.size(), world.db().table(u"statuses"_s).size() + 2);
    EXPECT_EQ(choices.at(0).toMap().value(u"name"_s), u"Alle Statuswerte"_s);
    EXPECT_EQ(choices.at(1).toMap().value(u"name"_s), u"Status nicht mehr vorhanden"_s);
    EXPECT_EQ(sheet.statusIndex(), 1);
    EXPECT_EQ(choices.at(2).toMap().value(u"name"_s), firstStatusName);

    sheet.setStatusIndex(2);
    page.applyFilterSheet();
    settle(page);
    EXPECT_EQ(page.filter().statusId, firstStatus);
    EXPECT_EQ(titles(page), QStringList{u"Mia"_s});
    // A status that exists lists no stand-in.
    page.openFilterSheet();
    EXPECT_EQ(sheet.statusChoices().size(), choices.size() - 1);
    EXPECT_EQ(sheet.statusIndex(), 1);
}

TEST_F(PeopleState, ASavedFilterComesBackAsSaved)
{
    PeoplePageState page(world.db());
    show(page);
    QSignalSpy messages(&page, &PeoplePageState::message);
    // A name of blanks is refused without a word: the call returns false, no message is sent and
    // no row is written.
    EXPECT_FALSE(page.saveFilter(u"   "_s));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM saved_filters"), 0);

    page.setFilter({firstStatus, true, true, 6.5});
    page.setSortMode(u"name"_s);
    // Blanks around the name are cut off before saving, so "  Abends  " is stored as "Abends".
    EXPECT_TRUE(page.saveFilter(u"  Abends  "_s));
    EXPECT_EQ(lastMessage(messages), u"Filter gespeichert."_s);
    const Row saved = world.db().savedFilters().first();
    EXPECT_EQ(saved.value(u"name"_s), u"Abends"_s);
    // The stored text is compared as a whole, so the key names, their order and the plain number
    // 6.5 all count. Filters saved earlier are read by these keys, which makes a renamed key lose
    // its value on loading.
    EXPECT_EQ(saved.value(u"config_json"_s).toString(),
              u"{\"statusId\":\""_s + firstStatus
                  + u"\",\"favoritesOnly\":true,\"onlyWithLocation\":true,\"minScore\":6.5,\"sortMode\":\"name\"}"_s);

    // Moves the page away from the saved values first; otherwise using the saved filter could
    // change nothing and the checks would still pass.
    page.resetFilter();
    page.setSortMode(u"newest"_s);
    page.loadSavedFilters();
    ASSERT_EQ(page.savedFilters()->count(), 1);
    page.useSavedFilter(saved.value(u"id"_s).toString());
    EXPECT_EQ(page.filter(), (PersonFilter{firstStatus, true, true, 6.5}));
    EXPECT_EQ(page.sortMode(), u"name"_s);

    // The list of saved filters is updated by the deletion itself: the count falls to 0 without
    // another loadSavedFilters().
    page.deleteSavedFilter(saved.value(u"id"_s).toString());
    EXPECT_EQ(page.savedFilters()->count(), 0);
}

// One stored configuration text and what the page must hold after using it. An expected filter of
// {} means no status, both switches off and a minimum of 0.
struct StoredConfig {
    const char* name;
    const char* json;
    PersonFilter filter;
    const char* sortMode;
};

// Takes the store from PeopleState and adds the parameter through WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base beside the one PeopleState already
// has.
class SavedFilterKeys : public PeopleState, public ::testing::WithParamInterface<StoredConfig> {};

// A filter saved by an older version or edited by hand: every missing or
// mistyped key takes its default, and the page's earlier values do not leak in.
TEST_P(SavedFilterKeys, MissingKeysTakeTheirDefaults)
{
    const StoredConfig& c = GetParam();
    // Written with plain SQL because saveFilter() writes out a full configuration and could not
    // produce these incomplete or broken texts.
    sql::Statement insert(world.db().db(),
                          "INSERT INTO saved_filters(id,name,config_json,created_at) VALUES('f1','Alt',?,'2024-01-01')");
    insert.bind(1, QString::fromUtf8(c.json)).run();
    PeoplePageState page(world.db());
    show(page);
    // Every value differs from its default, and "newest" from the default order "ranking", so
    // anything left over from the page shows up in the comparison.
    page.setFilter({u"before"_s, true, true, 4});
    page.setSortMode(u"newest"_s);
    page.loadSavedFilters();
    page.useSavedFilter(u"f1"_s);
    EXPECT_EQ(page.filter(), c.filter);
    EXPECT_EQ(page.sortMode(), QString::fromLatin1(c.sortMode));
}

// Each key is judged on its own. In "mistyped" the text "7" is no number, 1 is no boolean and 5 is
// no text, so all three fall back; in "unknownSort" the status s9 is kept although the sort order
// is replaced. Text that is not JSON gives the same result as an empty object.
INSTANTIATE_TEST_SUITE_P(
    Stored, SavedFilterKeys,
    ::testing::Values(
        StoredConfig{"empty", "{}", {}, "ranking"},
        StoredConfig{"onlyFavorites", R"({"favoritesOnly":true})", {std::nullopt, true, false, 0}, "ranking"},
        StoredConfig{"nullStatusAndMinimum", R"({"statusId":null,"minScore":3})", {std::nullopt, false, false, 3},
                     "ranking"},
        StoredConfig{"mistyped", R"({"minScore":"7","favoritesOnly":1,"sortMode":5})", {}, "ranking"},
        StoredConfig{"unknownSort", R"({"statusId":"s9","sortMode":"stars"})", {u"s9"_s, false, false, 0},
                     "ranking"},
        StoredConfig{"notJson", "not json", {}, "ranking"}),
    [](const ::testing::TestParamInfo<StoredConfig>& tested) { return std::string(tested.param.name); });

TEST_F(PeopleState, QuickEditSavesOrSaysWhyNot)
{
    const QString id = addPerson(u"Mia"_s, {{u"location"_s, u"Bonn"_s}});
    PeoplePageState page(world.db());
    show(page);
    QSignalSpy messages(&page, &PeoplePageState::message);

    // The invalid QVariant clears the location: the column is null afterwards, not an empty text.
    // The other columns take the values given here.
    page.quickEdit(id, {{u"name"_s, u"Mia B."_s}, {u"location"_s, QVariant()}, {u"notes"_s, u"neu"_s},
                        {u"status_id"_s, firstStatus}, {u"contact_ended"_s, 0}});
    settle(page);
    EXPECT_EQ(lastMessage(messages), u"Grunddaten des Profils gespeichert."_s);
    EXPECT_EQ(titles(page), QStringList{u"Mia B."_s}) << "the list reloads after the save";
    const Row saved = world.db().personById(id).value();
    EXPECT_FALSE(saved.value(u"location"_s).isValid());
    EXPECT_EQ(saved.value(u"status_id"_s), firstStatus);

    // The dialog was open while the person went to the trash elsewhere.
    world.db().softDeletePerson(id);
    // A failed save is reported as a message made of a fixed beginning and the reason, and nothing
    // reaches the row. The name can be checked only after restoring, because personById() finds no
    // one in the trash.
    page.quickEdit(id, {{u"name"_s, u"Mia C."_s}, {u"contact_ended"_s, 0}});
    EXPECT_EQ(lastMessage(messages),
              u"Profil konnte nicht gespeichert werden: Dieses Profil wurde nicht gefunden oder ist gelöscht."_s);
    world.db().restorePerson(id);
    EXPECT_EQ(world.db().personById(id)->value(u"name"_s), u"Mia B."_s);
}

TEST_F(PeopleState, UndoBringsThePersonBackWithItsData)
{
    const QString id = addPerson(u"Mia"_s, {{u"notes"_s, u"Notiz"_s}});
    addPerson(u"Lena"_s);
    // The only rating, so the person's score is exactly this 8; the check after the undo uses it
    // to show that ratings come back along with the row.
    world.db().saveRating(id, category, 8);
    PeoplePageState page(world.db());
    show(page);
    QSignalSpy offered(&page, &PeoplePageState::undoOffered);

    page.moveToTrash(id);
    settle(page);
    // The offer is a signal carrying two texts, the message and the label of its button. The spy
    // must hold one entry before first() is read, hence the ASSERT.
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered.first().at(0).toString(), u"Profil liegt jetzt im Papierkorb."_s);
    EXPECT_EQ(offered.first().at(1).toString(), u"Rückgängig"_s);
    EXPECT_EQ(page.shownCount(), 1);
    EXPECT_EQ(page.totalCount(), 1);

    page.undoTrash();
    settle(page);
    EXPECT_EQ(page.shownCount(), 2);
    EXPECT_EQ(page.totalCount(), 2);
    const Row back = world.db().personById(id).value();
    EXPECT_EQ(back.value(u"notes"_s), u"Notiz"_s);
    EXPECT_DOUBLE_EQ(back.value(u"score"_s).toDouble(), 8.0);
    // The change counter is read between the two undos. If it stays the same, the second call
    // wrote nothing.
    const int changes = world.db().changes();
    page.undoTrash();
    EXPECT_EQ(world.db().changes(), changes) << "an undo is used once";
}

// A world switch withdraws the undo of a move to the trash: it named a person
// of the world before.
TEST_F(PeopleState, AWorldSwitchWithdrawsTheUndo)
{
    const QString id = addPerson(u"Mia"_s);
    PeoplePageState page(world.db());
    show(page);
    QSignalSpy withdrawn(&page, &PeoplePageState::messagesWithdrawn);
    page.moveToTrash(id);
    settle(page);
    page.setActive(false);  // the page is hidden: the settings page switches
    world.db().useDemoMode(true);
    EXPECT_EQ(withdrawn.count(), 1);
    // Back in the first world the id names a real row again, so an undo that was still held would
    // restore Mia here. Her absence shows that the switch itself dropped it.
    world.db().useDemoMode(false);
    page.undoTrash();
    EXPECT_FALSE(world.db().personById(id).has_value()) << "still in the trash";
}

TEST_F(PeopleState, TheTrashQuestionNamesThePerson)
{
    addPerson(u"  "_s);
    addPerson(u"Mia"_s);
    PeoplePageState page(world.db());
    show(page);
    // The question takes a row number of the shown list, so the order has to be fixed first. The
    // blank name sorts as "Ohne Namen" and thus comes after Mia.
    page.setSortMode(u"name"_s);
    settle(page);
    EXPECT_EQ(page.trashQuestion(0), u"„Mia“ kann später im Papierkorb wiederhergestellt werden."_s);
    EXPECT_EQ(page.trashQuestion(1), u"„Ohne Namen“ kann später im Papierkorb wiederhergestellt werden."_s);
}

TEST_F(PeopleState, ASearchShowsResultsAndFollowsTimelineChanges)
{
    const QString mia = addPerson(u"Mia"_s);
    addPerson(u"Lena"_s, {{u"notes"_s, u"kennt Mia"_s}});
    PeoplePageState page(world.db());
    // Attached before the page is shown, so it follows the result model from its first fill on.
    // Any breach of the item model rules in a later step ends the test at once.
    QAbstractItemModelTester tester(page.results(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    show(page);

    page.setQuery(u"   "_s);
    settle(page);
    EXPECT_FALSE(page.searching()) << "blanks are no search";
    EXPECT_EQ(page.persons()->count(), 2);

    // The blank in front and the small letter do not matter. Two rows match: Mia by her name and
    // Lena by her note "kennt Mia".
    page.setQuery(u" mia"_s);
    settle(page);
    EXPECT_TRUE(page.searching());
    EXPECT_EQ(page.title(), u"Suchergebnisse"_s);
    EXPECT_EQ(page.subtitle(),
              u"Durchsucht Personen, Notizen, Timeline, Flirtdex, Insider, negative Ereignisse und Interview-Antworten."_s);
    EXPECT_EQ(page.persons()->count(), 0) << "the list gives way to the results";
    ASSERT_EQ(page.results()->count(), 2);
    SearchResultModel& results = *page.results();
    const int opens = results.role(u"opensPerson");
    EXPECT_TRUE(results.data(results.index(0), opens).toBool());

    EventDraft event;
    event.personId = mia;
    event.title = u"Kino mit Mia"_s;
    event.happenedAt = world.clock().now();
    // The event goes straight to the store, not through the page, so the page has to notice the
    // change by itself and repeat the search.
    world.db().addEvent(event);
    settle(page);
    ASSERT_EQ(results.count(), 3) << "a shown search reloads on timeline changes";
    const QModelIndex timeline = results.index(2);
    EXPECT_EQ(results.data(timeline, results.role(u"iconName")), u"timeline"_s);
    EXPECT_EQ(results.data(timeline, results.role(u"detailParts")).toStringList(),
              (QStringList{u"Timeline"_s, u" · "_s, u"Titel"_s}));
    // The match is set in bold in the spelling of the title, "Mia", not in that of the search text
    // "mia".
    EXPECT_EQ(results.data(timeline, results.role(u"marked")).toString(), u"Kino mit <b>Mia</b>"_s);
    // The entry opens its person, but not from the trash.
    EXPECT_TRUE(results.data(timeline, opens).toBool());
    EXPECT_EQ(results.data(timeline, results.role(u"personId")).toString(), mia);
    world.db().softDeletePerson(mia);
    settle(page);
    // Mia's own row has left the results but her timeline entry stays, now at row 1 behind Lena.
    // Its person id is empty, so the row leads nowhere.
    ASSERT_EQ(results.count(), 2);
    EXPECT_EQ(results.data(results.index(1), results.role(u"kind")), u"Timeline"_s);
    EXPECT_FALSE(results.data(results.index(1), opens).toBool());
    EXPECT_EQ(results.data(results.index(1), results.role(u"personId")).toString(), QString());

    page.setQuery(u"xyz"_s);
    settle(page);
    EXPECT_TRUE(page.empty());
    // An empty search has its own icon and text, different from those of a journal without
    // persons.
    EXPECT_EQ(page.emptyIcon(), u"search_off"_s);
    EXPECT_EQ(page.emptyText(), u"Keine passenden Einträge gefunden."_s);

    page.setQuery(QString());
    settle(page);
    EXPECT_FALSE(page.searching());
    EXPECT_EQ(page.persons()->count(), 1) << "Mia is in the trash";
    EXPECT_EQ(page.results()->count(), 0);
}

// A goal hit opens its person; one without a person (or whose person is in
// the trash) opens the goal itself.
TEST_F(PeopleState, AGoalHitOpensItsPersonOrElseTheGoal)
{
    const QString mia = addPerson(u"Mia"_s);
    GoalDraft withPerson;
    withPerson.title = u"Salsa mit Mia"_s;
    withPerson.personId = mia;
    world.db().addFlirtdex(withPerson);
    // Gives the second goal a later time, so that first() below returns it and not the one with
    // Mia.
    world.clock().advance(1s);
    GoalDraft alone;
    alone.title = u"Salsa lernen"_s;
    world.db().addFlirtdex(alone);
    const QString aloneId = world.db().flirtdex().first().value(u"id"_s).toString();
    PeoplePageState page(world.db());
    show(page);
    page.setQuery(u"salsa"_s);
    settle(page);
    SearchResultModel& results = *page.results();
    ASSERT_EQ(results.count(), 2);
    // Looks up row and role in the model at the time of the call, so the same helper reads the
    // reloaded results after Mia has gone to the trash.
    const auto hit = [&](int row, const char* role) { return results.data(results.index(row), results.role(QString::fromLatin1(role))); };
    // Ordered by title: "Salsa lernen", then "Salsa mit Mia".
    EXPECT_EQ(hit(0, "goalId").toString(), aloneId);
    EXPECT_TRUE(hit(0, "opens").toBool());
    EXPECT_FALSE(hit(0, "opensPerson").toBool());
    // At most one target is filled in: with a person to open, the goal id stays empty. Once Mia is
    // in the trash the goal id appears instead, and the row can be opened either way.
    EXPECT_EQ(hit(1, "goalId").toString(), QString());
    EXPECT_EQ(hit(1, "personId").toString(), mia);
    EXPECT_TRUE(hit(1, "opens").toBool());

    world.db().softDeletePerson(mia);
    settle(page);
    ASSERT_EQ(results.count(), 2);
    EXPECT_FALSE(hit(1, "opensPerson").toBool());
    EXPECT_FALSE(hit(1, "goalId").toString().isEmpty()) << "a goal of a person in the trash opens as a goal";
    EXPECT_TRUE(hit(1, "opens").toBool());
}

// The search text changes while the list is still being read: that read's
// result is never shown, only the search's.
TEST_F(PeopleState, AReadOvertakenByANewTextIsDropped)
{
    addPerson(u"Mia"_s);
    addPerson(u"Lena"_s);
    PeoplePageState page(world.db());
    // Attached before the page is activated, so the first list would be counted too. A count of 1
    // at the end therefore means the overtaken read never reached the page.
    QSignalSpy lists(&page, &PeoplePageState::listChanged);
    page.setActive(true);
    // The read must still be running when the text changes, or the test would not cover the
    // overtaking at all; hence the ASSERT, and no settle() before it.
    ASSERT_TRUE(page.loading());
    EXPECT_TRUE(page.busy());
    EXPECT_FALSE(page.empty()) << "no empty view before the first read";
    page.setQuery(u"Lena"_s);
    settle(page);
    EXPECT_EQ(lists.count(), 1);
    EXPECT_EQ(page.persons()->count(), 0);
    ASSERT_EQ(page.results()->count(), 1);
    EXPECT_EQ(page.results()->rows().first().value(u"title"_s), u"Lena"_s);
    EXPECT_FALSE(page.busy());
}

TEST_F(PeopleState, AHiddenPageReadsOnlyWhenShownAgain)
{
    PeoplePageState page(world.db());
    show(page);
    QSignalSpy loads(&page, &PeoplePageState::loaded);
    page.setActive(false);
    addPerson(u"Mia"_s);
    world.db().saveRating(world.db().persons().first().value(u"id"_s).toString(), category, 6);
    page.setQuery(u"Mi"_s);
    // A new person, a rating and a new search text have each given a reason to read. While hidden
    // the page starts none of these reads, and showing it again makes up for all three with a
    // single load.
    EXPECT_EQ(loads.count(), 0);
    EXPECT_FALSE(page.loading());
    show(page);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(page.results()->count(), 1);
    // A rating reloads a shown page; the score line follows.
    page.setQuery(QString());
    settle(page);
    world.db().saveRating(world.db().persons().first().value(u"id"_s).toString(), category, 7);
    settle(page);
    ASSERT_EQ(page.persons()->count(), 1);
    // The last part of the detail line is the score. The second rating is in the same category and
    // takes the place of the 6, so it reads 7.0 and not an average.
    EXPECT_EQ(PersonListModel::detailPartsOf(page.persons()->rows().first()).last(), u"7.0"_s);
}

// A journal in which every figure that counts persons counts a different set.
class PeopleFocus : public PeopleState {
protected:
    // Mia has everything: favourite, status, location, rating and a timeline entry. Lena has an
    // ended contact, no status and a location of blanks, which counts as none. Zoe has a location
    // and a status but neither rating nor entry.
    void fill()
    {
        world.db().setSetting(u"negative_events_enabled"_s, u"true"_s);
        mia = addPerson(u"Mia"_s, {{u"favorite"_s, 1}, {u"location"_s, u"Berlin"_s}, {u"status_id"_s, firstStatus}});
        world.db().saveRating(mia, category, 8);
        world.db().addEvent({mia, {}, u"Kino"_s, {}, test::fixedNow(), {}, {}});
        addPerson(u"Lena"_s, {{u"contact_ended"_s, 1}, {u"location"_s, u"  "_s}});
        addPerson(u"Zoe"_s, {{u"location"_s, u"Wien"_s}, {u"status_id"_s, firstStatus}});
    }
    QString mia;
};

// Every person figure of the dashboard and the statistics page opens the
// list with exactly as many persons as the figure says, and the filter card
// names what it shows.
TEST_F(PeopleFocus, EveryPersonFigureOpensTheListOfWhatItCounted)
{
    fill();
    PeoplePageState page(world.db());
    show(page);
    page.setSortMode(u"name"_s);
    settle(page);

    const DashboardFigures dashboard = dashboardFigures(world.db().dashboard(), world.db().persons({}, true),
                                                        world.db().flirtdex(), world.db().events(),
                                                        test::fixedNow(), false);
    const StatisticsFigures statistics = statisticsFigures(world.db().persons({}, true), world.db().events());
    QList<QPair<QString, QString>> figures;  // the filter and the number the figure shows
    // A tile carries a filter text only if it stands for a set of persons; the others have nothing
    // to open and are skipped.
    for (const MetricTile& tile : dashboard.tiles + statistics.tiles) {
        if (!tile.people.isEmpty())
            figures.append({tile.people, tile.value});
    }
    for (const QuickCheck& check : dashboard.quickChecks) {
        if (!check.people.isEmpty())  // "Profile bewertet" reads "1 / 3"
            figures.append({check.people, check.value.section(u" / "_s, 0, 0)});
    }
    for (const StatusCount& status : statistics.statusOverview)
        figures.append({status.people, QString::number(status.count)});
    // Keeps the loop below from passing on a short or empty list, should the figures lose their
    // filter texts.
    ASSERT_GE(figures.size(), 12);
    for (const auto& [people, value] : std::as_const(figures)) {
        page.focusOn(people);
        settle(page);
        EXPECT_EQ(QString::number(page.shownCount()), value) << people.toStdString();
    }

    // Titles are expected in name order, in which the mark before Lena does not count. "*" stands
    // for everyone: it empties the card and leaves no filter active.
    const struct {
        QString focus;
        QStringList shown;
        QString card;
    } cases[] = {
        {u"withoutLocation"_s, {u"⛔ Lena"_s}, u"Filter: Ohne Ort"_s},
        {u"withoutTimeline"_s, {u"⛔ Lena"_s, u"Zoe"_s}, u"Filter: Ohne Timeline-Eintrag"_s},
        {u"withoutStatus"_s, {u"⛔ Lena"_s}, u"Filter: Ohne Status"_s},
        {u"ended"_s, {u"⛔ Lena"_s}, u"Filter: Kontakt beendet"_s},
        {u"rated"_s, {u"Mia"_s}, u"Filter: Bewertet"_s},
        {u"favorites"_s, {u"Mia"_s}, u"Filter: Nur Favoriten"_s},
        {u"status:"_s + firstStatus, {u"Mia"_s, u"Zoe"_s}, u"Filter: "_s + firstStatusName},
        {u"*"_s, {u"⛔ Lena"_s, u"Mia"_s, u"Zoe"_s}, QString()},
    };
    for (const auto& c : cases) {
        page.focusOn(c.focus);
        settle(page);
        EXPECT_EQ(titles(page), c.shown) << c.focus.toStdString();
        EXPECT_EQ(page.filterParts().join(QString()), c.card) << c.focus.toStdString();
        EXPECT_EQ(page.filterActive(), !c.card.isEmpty()) << c.focus.toStdString();
        EXPECT_EQ(page.sortMode(), u"name"_s) << "a figure keeps the sort order";
    }
    // An unknown text leaves the filter as it is; resetting clears a focus.
    page.focusOn(u"ended"_s);
    // The list still shows Lena alone, so the focus on ended contacts has survived the unknown
    // text.
    page.focusOn(u"nonsense"_s);
    settle(page);
    EXPECT_EQ(titles(page), QStringList{u"⛔ Lena"_s});
    page.resetFilter();
    settle(page);
    EXPECT_EQ(page.shownCount(), 3);
}

} // namespace
} // namespace flirtdex
