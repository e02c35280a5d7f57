// The achievement board as the page shows it: progress around the
// thresholds, locked and unlocked levels, and the header on a real store.
#include "screens/achievements/achievements_page_state.h"
#include "support/world.h"

#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// The rows of one family, by target.
QMap<qint64, Row> family(const Rows& rows, const QString& metric)
{
    QMap<qint64, Row> levels;
    for (const Row& row : rows) {
        // The target is whatever follows the first dot of the key, so "profiles.10" is stored
        // under 10.
        if (row.value(u"metric"_s).toString() == metric)
            levels.insert(row.value(u"key"_s).toString().section(u'.', 1).toLongLong(), row);
    }
    return levels;
}

TEST(AchievementRows, ProgressAroundTheThresholds)
{
    const struct {
        qint64 profiles;
        qint64 target;
        bool unlocked;
        // The progress stops at 1.0 while the text shows the real count: 11 of 10 gives 1.0 and
        // "11 / 10", 10 of 25 gives 0.4.
        double progress;
        const char16_t* text;
    } cases[] = {
        {0, 1, false, 0.0, u"0 / 1"},      {1, 1, true, 1.0, u"1 / 1"},     {9, 10, false, 0.9, u"9 / 10"},
        {10, 10, true, 1.0, u"10 / 10"},   {10, 25, false, 0.4, u"10 / 25"}, {11, 10, true, 1.0, u"11 / 10"},
        {1001, 1000, true, 1.0, u"1001 / 1000"},
    };
    for (const auto& c : cases) {
        const Rows rows = achievementRows(achievementBoard({{u"profiles"_s, c.profiles}}));
        // The board has the same number of rows for every count, since locked levels are listed
        // too.
        ASSERT_EQ(rows.size(), 106);
        // An absent target yields an empty row, which the comparison of the text below would
        // catch.
        const Row level = family(rows, u"profiles"_s).value(c.target);
        EXPECT_EQ(level.value(u"unlocked"_s).toBool(), c.unlocked) << c.profiles << " of " << c.target;
        EXPECT_DOUBLE_EQ(level.value(u"progress"_s).toDouble(), c.progress) << c.profiles << " of " << c.target;
        EXPECT_EQ(level.value(u"progressText"_s).toString(), QString::fromUtf16(c.text));
    }
    const Row first = achievementRows(achievementBoard({})).first();
    EXPECT_EQ(first.value(u"title"_s).toString(), u"Kontaktarchiv Bronze"_s);
    EXPECT_EQ(first.value(u"description"_s).toString(), u"Profile anlegen: 1"_s);
    // fromRgba() reads the alpha value from the highest byte, so the leading FF means opaque.
    EXPECT_EQ(first.value(u"tint"_s).value<QColor>(), QColor::fromRgba(0xFF9B8CFF));
}

TEST(AchievementsState, TheHeaderCountsWhatIsUnlockedNow)
{
    test::World world;
    // The store opens asynchronously and has to be ready before the page is built on it.
    ASSERT_TRUE(test::waitFor(world.db().openAsync()));
    AchievementsPageState page(world.db());
    page.setActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 10000));
    EXPECT_EQ(page.headline(), u"0 / 106"_s);
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"notes"_s, u"Notiz"_s}});
    // The page must follow the saved person without being activated again. Waiting for any change,
    // then comparing, lets a wrong count show up as a value instead of a timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.headline() != u"0 / 106"_s; }, 10000));
    // One record unlocks two levels, because its non-empty note counts in addition to the profile
    // itself.
    EXPECT_EQ(page.headline(), u"2 / 106"_s) << "the first profile and the first note";
}

} // namespace
} // namespace flirtdex
