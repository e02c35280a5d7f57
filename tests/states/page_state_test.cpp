// A page loads on its first showing, reloads at once on its own topics while
// shown, and only once when shown again after changes while hidden.
#include "states/page_state.h"
#include "data/store/settings_keys.h"
#include "support/world.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Stands in for a real page: it reads nothing and only counts how often the base class calls
// load(), so each test sees exactly when PageState decides to read.
class CountingState : public PageState {
public:
    CountingState(ChangeTopics topics, AppDatabase& database)
        : PageState(topics, nullptr, &database)
    {
    }
    int loads = 0;

protected:
    void load() override { ++loads; }
};

class PageStateTest : public ::testing::Test {
protected:
    // Announces a change without writing any data. The tests check the count right after this
    // returns, with no event loop run between, so a shown page must reload within the call.
    void change(ChangeTopics topics) { world.db().notifyChanged(topics); }
    // Built anew for each test and destroyed after the test's local page, which works on this
    // world's database.
    test::World world;
};

TEST_F(PageStateTest, LoadsOnItsFirstShowingOnly)
{
    CountingState page(ChangeTopic::Persons, world.db());
    change(ChangeTopic::Persons);
    EXPECT_EQ(page.loads, 0) << "a page never shown reads nothing";
    page.setActive(true);
    EXPECT_EQ(page.loads, 1);
    page.setActive(false);
    page.setActive(true);
    EXPECT_EQ(page.loads, 1) << "nothing changed while it was hidden";
}

TEST_F(PageStateTest, AShownPageReloadsOnItsTopicsOnly)
{
    CountingState page(ChangeTopic::Persons | ChangeTopic::Details, world.db());
    page.setActive(true);
    change(ChangeTopic::Events);
    change(ChangeTopic::Settings);
    EXPECT_EQ(page.loads, 1);
    // One shared topic is enough, and two topics in one notification make one load: Details
    // matches, Rewards does not, and the count goes from 1 to 2.
    change(ChangeTopic::Details | ChangeTopic::Rewards);
    EXPECT_EQ(page.loads, 2);
    // A real operation: a saved setting is not a person.
    world.db().setSetting(config::themeMode.key, u"light"_s);
    EXPECT_EQ(page.loads, 2);
}

TEST_F(PageStateTest, AHiddenPageReloadsOnceWhenShownAgain)
{
    CountingState page(ChangeTopic::Events, world.db());
    page.setActive(true);
    page.setActive(false);
    for (int i = 0; i < 5; ++i)
        change(ChangeTopic::Events);
    // The five changes only mark the page stale; showing it again then loads once, giving 2 rather
    // than 6.
    EXPECT_EQ(page.loads, 1);
    EXPECT_TRUE(page.stale());
    page.setActive(true);
    EXPECT_EQ(page.loads, 2);
    EXPECT_FALSE(page.stale());
}

TEST_F(PageStateTest, AWorldSwitchReloadsEveryPage)
{
    CountingState page(ChangeTopic::Interview, world.db());
    page.setActive(true);
    // The page is shown and the test announces no Interview change, so the second load comes from
    // the switch itself.
    world.db().useDemoMode(true);
    EXPECT_EQ(page.loads, 2);
}

} // namespace
} // namespace flirtdex
