#include "data/store/setting.h"
#include "data/app_database.h"
#include "data/rewards/rewards.h"
#include "data/store/settings_keys.h"
#include "shell/reward_header_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// The balance is summed on a worker; changes while it runs become one more
// read, and the display takes the newest answer. A change of another topic
// reads nothing.
TEST(RewardHeaderState, ShowsTheBalanceOfTheNewestRead)
{
    test::World world;
    world.db().savePerson({{u"name"_s, u"Anna"_s}});
    const qint64 first = world.db().rewardSummary().balance();
    ASSERT_GT(first, 0);

    RewardHeaderState header(world.db());
    QSignalSpy changed(&header, &RewardHeaderState::changed);
    header.setActive(true);
    world.db().savePerson({{u"name"_s, u"Bea"_s}});
    const qint64 second = world.db().rewardSummary().balance();
    ASSERT_GT(second, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !header.loading(); }, 5000));
    EXPECT_EQ(header.label(), QString::number(second) + u" ✦"_s);
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy loaded(&header, &RewardHeaderState::loaded);
    world.db().setSetting(config::themeMode.key, u"dark"_s);
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_FALSE(header.loading());
}

} // namespace
} // namespace flirtdex
