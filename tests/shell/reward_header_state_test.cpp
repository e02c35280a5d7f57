#include "data/app_database.h"
#include "data/rewards/rewards.h"
#include "shell/reward_header_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// The balance is summed on a worker; reloads asked for while it runs become
// one, and the display takes the newest answer.
TEST(RewardHeaderState, ShowsTheBalanceOfTheNewestReload)
{
    test::World world;
    world.db().savePerson({{u"name"_s, u"Anna"_s}});
    const qint64 first = world.db().rewardSummary().balance();
    ASSERT_GT(first, 0);

    RewardHeaderState header(world.db());
    QSignalSpy changed(&header, &RewardHeaderState::changed);
    header.reload();
    world.db().savePerson({{u"name"_s, u"Bea"_s}});
    const qint64 second = world.db().rewardSummary().balance();
    ASSERT_GT(second, first);
    header.reload();
    ASSERT_TRUE(changed.wait(5000));
    test::finishBackgroundWork();  // an older answer arriving late must not replace it
    EXPECT_EQ(header.label(), QString::number(second) + u" ✦"_s);
    EXPECT_EQ(changed.count(), 1);

    // Nothing changed since: the window's second reload at the hand-over reads nothing.
    header.reload();
    test::finishBackgroundWork();
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace flirtdex
