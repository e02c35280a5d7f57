// Which views a change of stored data reloads: every page state of the
// program, each active, counted while one change after the other is stored.
// A view reloads for what it shows, and a change it does not show leaves it
// alone (a theme change, say, reloads no page at all).
#include "data/records/records.h"
#include "data/store/setting.h"
#include "data/store/settings_keys.h"
#include "screens/achievements/achievements_page_state.h"
#include "screens/dashboard/dashboard_state.h"
#include "screens/flirtdex/flirtdex_page_state.h"
#include "screens/interview/interview_analysis_state.h"
#include "screens/interview/interview_page_state.h"
#include "screens/people/people_page_state.h"
#include "screens/person_detail/custom_fields_state.h"
#include "screens/person_detail/person_detail_state.h"
#include "screens/person_detail/person_notes_state.h"
#include "screens/person_detail/person_timeline_state.h"
#include "screens/person_detail/ratings_tab_state.h"
#include "screens/person_detail/tag_dialog_state.h"
#include "screens/rankings/ranking_profile_state.h"
#include "screens/rankings/rankings_page_state.h"
#include "screens/store/store_page_state.h"
#include "screens/settings/config_list_page_state.h"
#include "screens/settings/custom_fields_page_state.h"
#include "screens/settings/settings_page_state.h"
#include "screens/settings/trash_page_state.h"
#include "screens/statistics/compatibility_state.h"
#include "screens/statistics/statistics_page_state.h"
#include "screens/timeline/timeline_page_state.h"
#include "shell/reward_header_state.h"
#include "support/world.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Stores one change and compares the names of the views that reloaded with the list the case
// expects. The fixture builds each view on one store, makes it active and puts a spy on its loaded
// signal. The test first drains the spies, then runs the change and drains them again at once. No
// wait lies between, so only signals sent while the change is being stored count. A new view needs
// an entry in the fixture and its name in the list of each case that reloads it.
struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    std::function<void(AppDatabase&, const QString& personId)> change;
    // In any order, since the test sorts it, but spelled exactly as in the fixture's add() calls.
    QStringList reloaded;  // the views that reload, by name
};

// GoogleTest finds this by its name and argument, and so it has to stay in the namespace of Case.
// Without it a failure would print the bytes of the struct.
void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

// Every view that reloads on a change of the feature switches.
const QStringList switchReaders{u"achievements"_s, u"compatibility"_s, u"customFieldsPage"_s, u"dashboard"_s,
                                u"interview"_s, u"interviewAnalysis"_s, u"people"_s, u"personDetail"_s,
                                u"personNotes"_s, u"personTimeline"_s, u"rankingProfile"_s, u"rankings"_s,
                                u"settings"_s, u"statistics"_s, u"store"_s, u"timeline"_s};

// Built anew for each case, so no change carries over into the next one.
class ReloadsPerChange : public ::testing::TestWithParam<Case> {
protected:
    ReloadsPerChange()
    {
        // The views below read this store as soon as they are active, so it has to be open and
        // hold Anna before the first of them is made.
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        world.db().savePerson({{u"name"_s, u"Anna"_s}});
        personId = world.db().persons().first().value(u"id").toString();

        AppDatabase& db = world.db();
        add(u"achievements"_s, new AchievementsPageState(db, &owner));
        add(u"compatibility"_s, new CompatibilityState(db, &owner));
        add(u"dashboard"_s, new DashboardState(db, &owner));
        add(u"goals"_s, new FlirtdexPageState(db, &owner));
        add(u"interview"_s, new InterviewPageState(db, &owner));
        add(u"interviewAnalysis"_s, new InterviewAnalysisState(db, &owner));
        add(u"people"_s, new PeoplePageState(db, &owner));
        add(u"rankings"_s, new RankingsPageState(db, &owner));
        add(u"statistics"_s, new StatisticsPageState(db, &owner));
        add(u"store"_s, new StorePageState(db, &owner));
        add(u"timeline"_s, new TimelinePageState(db, &owner));
        add(u"rewardHeader"_s, new RewardHeaderState(db, &owner));
        add(u"settings"_s, new SettingsPageState(db, &owner));
        auto* statuses = new ConfigListPageState(db, &owner);
        // The list needs its table before add() makes it active, just as the two person pages
        // below need their person first.
        statuses->setTable(u"statuses"_s);
        add(u"statusList"_s, statuses);
        add(u"customFieldsPage"_s, new CustomFieldsPageState(db, &owner));
        // None of the cases lists this view: it is here to show that these changes leave it alone.
        add(u"trash"_s, new TrashPageState(db, &owner));
        auto* profile = new RankingProfileState(db, &owner);
        profile->setPersonId(personId);
        add(u"rankingProfile"_s, profile);
        auto* detail = new PersonDetailState(db, &owner);
        detail->setPersonId(personId);
        add(u"personDetail"_s, detail);
        // The tabs get Anna's id in addTab(), so they need no variable of their own.
        addTab(u"personTimeline"_s, new PersonTimelineState(db, &owner));
        addTab(u"personNotes"_s, new PersonNotesState(db, &owner));
        addTab(u"customFieldsTab"_s, new CustomFieldsState(db, &owner));
        addTab(u"ratingsTab"_s, new RatingsTabState(db, &owner));
        addTab(u"tagDialog"_s, new TagDialogState(db, &owner));
    }

    // Runs before the members are destroyed, while the views and the store still exist. A read
    // still running in the background would otherwise outlive the store it reads.
    ~ReloadsPerChange() override
    {
        // The first reads end before the world goes.
        for (const auto& [name, state] : views) {
            // A view that is no BackgroundPageState gives null here and has nothing to wait for.
            if (auto* background = qobject_cast<BackgroundPageState*>(state)) {
                EXPECT_TRUE(QTest::qWaitFor([background] { return !background->loading(); }, 30000)) << name.toStdString();
            }
        }
    }

    // The one place that fills views and spies, so an index means the same view in both. The spy
    // comes after setActive(), so a signal sent during the activation itself is not recorded.
    void add(const QString& name, PageState* state)
    {
        state->setActive(true);
        views.push_back({name, state});
        spies.push_back(std::make_unique<QSignalSpy>(state, &PageState::loaded));
    }
    // Sets the person before add() makes the tab active, so its first load is already for Anna.
    void addTab(const QString& name, PersonTabState* tab)
    {
        tab->setPersonId(personId);
        add(name, tab);
    }

    // The views that reloaded since the last call.
    QStringList reloaded()
    {
        // Asks only whether a view sent loaded, not how often: a view that reloads twice in one
        // change is named once.
        QStringList names;
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!spies[i]->isEmpty())
                names << views[i].first;
            // Cleared for each view, reloaded or not, so the next call starts from zero.
            spies[i]->clear();
        }
        names.sort();
        return names;
    }

    // The order of these members matters. They are destroyed from the last to the first: the
    // spies, then owner, which deletes the views as its children, and the world last, because the
    // views hold a reference to its store.
    test::World world;
    QObject owner;
    QString personId;
    std::vector<std::pair<QString, PageState*>> views;
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved when
    // the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

TEST_P(ReloadsPerChange, ReloadsWhatShowsTheChangeOnly)
{
    const Case& row = GetParam();
    // Drops what the spies recorded while the fixture was being built, for example a load that a
    // view added early did because of a later step.
    reloaded();  // the first loads
    row.change(world.db(), personId);
    QStringList expected = row.reloaded;
    // Both sides are sorted, so only the set of names counts. Joined to one string, a failure
    // shows the two lists side by side.
    expected.sort();
    EXPECT_EQ(reloaded().join(u", "_s).toStdString(), expected.join(u", "_s).toStdString());
}

// The table needs at least one row, since first() on an empty list is undefined. The cases use it
// for rating categories and statuses, which a new store already has.
QString firstId(AppDatabase& db, const QString& table)
{
    return db.table(table).first().value(u"id").toString();
}

// Each case runs against the full set of views. A view missing from a list is therefore checked
// too: if it reloads, its name turns up and the case fails.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReloadsPerChange,
    ::testing::Values(
        Case{"theme", [](AppDatabase& db, const QString&) { db.setSetting(config::themeMode.key, u"light"_s); }, {}},
        // The lists in the language's order of names.
        Case{"language", [](AppDatabase& db, const QString&) { db.setSetting(config::appLanguage.key, u"it"_s); },
             {u"interview"_s, u"people"_s, u"timeline"_s}},
        Case{"featureSwitch",
             [](AppDatabase& db, const QString&) { db.setSetting(config::negativeEvents.key, keys::flagTrue); },
             switchReaders},
        // The editable lists, the settings page and the notes do not show ratings.
        Case{"rating",
             [](AppDatabase& db, const QString& person) {
                 // One score for Anna is enough: the views that show scores, or something worked
                 // out from them, reload.
                 db.saveRating(person, firstId(db, u"rating_categories"_s), 4);
             },
             {u"achievements"_s, u"compatibility"_s, u"dashboard"_s, u"goals"_s, u"people"_s, u"personDetail"_s,
              u"personTimeline"_s, u"rankingProfile"_s, u"rankings"_s, u"ratingsTab"_s, u"rewardHeader"_s,
              u"statistics"_s, u"store"_s}},
        Case{"customValue",
             [](AppDatabase& db, const QString& person) {
                 // Two changes in one case, because the value needs the id of a field. The list
                 // names the views that reload for either of them.
                 db.addCustomField(u"Lieblingsfarbe"_s, u"text"_s);
                 db.saveCustomValue(db.customFields().first().value(u"id").toString(), person, u"Blau"_s);
             },
             {u"achievements"_s, u"compatibility"_s, u"customFieldsPage"_s, u"customFieldsTab"_s,
              u"dashboard"_s, u"goals"_s, u"people"_s, u"personDetail"_s, u"personNotes"_s, u"personTimeline"_s,
              u"rankingProfile"_s, u"rankings"_s, u"statistics"_s}},
        Case{"statusRenamed",
             [](AppDatabase& db, const QString&) {
                 // Anna has no status, so the views reload because the list of statuses changed,
                 // not because her own entry did.
                 db.update(u"statuses"_s, firstId(db, u"statuses"_s), {{u"name"_s, u"Neu"_s}});
             },
             {u"achievements"_s, u"compatibility"_s, u"dashboard"_s, u"goals"_s, u"people"_s, u"personDetail"_s,
              u"personTimeline"_s, u"rankingProfile"_s, u"rankings"_s, u"ratingsTab"_s, u"settings"_s,
              u"statistics"_s, u"statusList"_s, u"tagDialog"_s}}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

} // namespace
} // namespace flirtdex
