// The ranking profile's state on a real store: the header facts, the
// sections that come and go, the picture fallback, the trend from the
// snapshots, and a person that is gone.
#include "controls/picture_images.h"
#include "data/analyses/ranking_history.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/records/records.h"
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/rankings/ranking_profile_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;
using namespace std::chrono_literals;

// Checks what the ranking profile shows for one person, read from a store that is opened anew for
// each test. The fixture saves Mia and keeps her id; a test then prepares the store or the clock,
// opens the page through show() and compares its texts and lists. Later changes reach the open
// page without a second show(), but not at once, so settle() has to stand between a change and the
// next check. The page is a local of the test and goes before the world whose store it reads.
class RankingProfile : public ::testing::Test {
protected:
    RankingProfile()
    {
        // The store has to be open before savePerson() writes to it. A constructor cannot use
        // ASSERT_TRUE, so a failed opening is reported and the lines below still run.
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        // Three values the page has to tidy: a name with spaces around it, shown as "Mia"; a
        // location of one space, which counts as none; and a picture path where no file is
        // written, so the initial takes its place.
        world.db().savePerson({{u"name"_s, u"  Mia "_s}, {u"location"_s, u" "_s},
                               {u"profile_image"_s, world.path(u"media/missing.png"_s)}});
        mia = world.db().persons().first().value(u"id"_s).toString();
    }
    void show(RankingProfileState& page)
    {
        // The person is set before the page goes active, so the first read is already hers.
        page.setPersonId(mia);
        page.setActive(true);
        settle(page);
    }

    test::World world;
    QString mia;
};

TEST_F(RankingProfile, APersonWithoutScoreOrEntriesShowsDashesAndEmptyTexts)
{
    RankingProfileState page(world.db());
    show(page);
    ASSERT_TRUE(page.available());
    EXPECT_EQ(page.label(), u"Mia"_s);
    EXPECT_EQ(page.initial(), u"M"_s) << "the picture's file is missing";
    EXPECT_EQ(page.pictureSource(), u""_s);
    EXPECT_EQ(page.statusText(), u"Ohne Status"_s);
    EXPECT_EQ(page.rankText(), u"–"_s);
    EXPECT_EQ(page.scoreText(), u"–"_s);
    EXPECT_EQ(page.encounterCount(), u"0"_s);
    EXPECT_EQ(page.location(), u"Nicht hinterlegt"_s) << "a blank location";
    // No test data sets this date: it comes from the world's clock, which starts on May 1, 2024.
    EXPECT_EQ(page.listedSince(), u"2024-05-01"_s);
    EXPECT_EQ(page.lastEncounter(), u"Noch kein Eintrag"_s);
    EXPECT_EQ(page.notes(), u"Keine privaten Notizen hinterlegt."_s);
    EXPECT_FALSE(page.showsEnded());
    EXPECT_FALSE(page.hasTrend());
}

// An encrypted world's picture is shown through the provider that decrypts
// it in memory, as the person page shows it.
TEST_F(RankingProfile, AnEncryptedWorldsPictureGoesThroughTheDecryptingProvider)
{
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile keys =
        crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
    // The key file is made from the key first, because the move leaves nothing usable in key.
    world.db().worldKey()->unlock(keys, std::move(key));
    test::writeFile(world.path(u"photo.png"_s), "picture bytes");
    // The copy follows the unlocking, so it is made in an encrypted world. No savePerson() comes
    // after it: the call itself gives Mia the picture.
    const QString stored = world.db().copyAvatar(world.path(u"photo.png"_s), mia);
    RankingProfileState page(world.db());
    show(page);
    EXPECT_EQ(page.pictureSource(), PictureImages::urlOf(stored));
    EXPECT_EQ(page.initial(), QString());
}

TEST_F(RankingProfile, StaysCurrentWhileOpenAndReadsTheTrendFromTheSnapshots)
{
    const QString category = world.db().table(u"rating_categories"_s).at(0).value(u"id"_s).toString();
    world.db().saveRating(mia, category, 8);
    // Snapshots two and three days ago, none yesterday, and today's.
    world.clock().advance(-72h);
    // A snapshot belongs to the clock's day: May 1 less 72 hours is April 28, and the next one
    // falls on April 29.
    writeRankingSnapshot(world.db(), rankedPersons(world.db()));
    world.clock().advance(24h);
    writeRankingSnapshot(world.db(), rankedPersons(world.db()));
    // -72 + 24 + 48 hours is 0, so the page opens on May 1 again, with two snapshots in the store.
    world.clock().advance(48h);

    RankingProfileState page(world.db());
    page.setDays(7);
    show(page);
    EXPECT_EQ(filledLine({page.rankText()}), u"🏆 Platz 1"_s);
    // The same value gives the Italian line: the page holds a sentence that is filled on showing,
    // not finished German text.
    EXPECT_EQ(filledLine({page.rankText()}, l10n::italianText), u"🏆 Posizione 1"_s);
    EXPECT_EQ(page.scoreText(), u"8.0"_s);
    EXPECT_EQ(page.trendSegments().size(), 1) << "yesterday and today have no snapshot yet";
    EXPECT_EQ(page.trendPoints().size(), 2);
    // The axis spans the whole period, not just the points: seven days before May 1 is April 24,
    // although the oldest snapshot is of April 28.
    EXPECT_EQ(page.trendFirstDate(), u"2024-04-24"_s);
    EXPECT_EQ(page.trendLastDate(), u"2024-05-01"_s);

    // An entry made elsewhere shows at once.
    world.db().addEvent({.personId = mia, .title = u"Kino"_s, .happenedAt = test::localTime(2024, 4, 7),
                         .rating = 4});
    settle(page);
    EXPECT_EQ(page.encounterCount(), u"1"_s);
    EXPECT_EQ(page.lastEncounter(), u"2024-04-07"_s);
    // Fatal, because first() on an empty list below would be undefined.
    ASSERT_EQ(page.timeline()->count(), 1);
    EXPECT_EQ(page.timeline()->rows().first().value(u"day"_s), u"7"_s);
    EXPECT_EQ(page.timeline()->rows().first().value(u"detail"_s), u"Ereignis · 2024-04-07 · ★ 4/5"_s);
    ASSERT_EQ(page.ratings()->count(), 1);
    EXPECT_DOUBLE_EQ(page.ratings()->rows().first().value(u"fill"_s).toDouble(), 0.8);
}

TEST_F(RankingProfile, SectionsOfSwitchedOffFeaturesStayHidden)
{
    world.db().savePersonalInsider(u"Mag Jazz"_s, std::nullopt, mia, u"Musik"_s);
    // The event is stored with the switch on, and the switch goes off before the page reads. So
    // there is a row to hide.
    world.db().setSetting(u"negative_events_enabled"_s, u"true"_s);
    world.db().saveNegativeEvent(u"Kam zu spät"_s, std::nullopt, mia, u"Verspätung"_s);
    world.db().setSetting(u"negative_events_enabled"_s, u"false"_s);
    RankingProfileState page(world.db());
    show(page);
    EXPECT_FALSE(page.showsInsiders()) << "insiders are off by default, even when stored";
    EXPECT_EQ(page.insiders()->count(), 0);
    EXPECT_FALSE(page.showsEnded());

    // Nothing is stored again here: the rows that come back show that a switch hides the data and
    // does not delete it.
    world.db().setSettings({{u"personal_insiders_enabled"_s, u"true"_s}, {u"negative_events_enabled"_s, u"true"_s}});
    settle(page);
    EXPECT_TRUE(page.showsInsiders());
    ASSERT_EQ(page.insiders()->count(), 1);
    EXPECT_EQ(page.insiders()->rows().first().value(u"title"_s), u"Musik"_s);
    EXPECT_TRUE(page.showsEnded());
    EXPECT_EQ(page.negativeEvents()->count(), 1);
}

TEST_F(RankingProfile, APersonMovedToTheTrashIsNoLongerAvailable)
{
    RankingProfileState page(world.db());
    show(page);
    // Without this check, a page that never found Mia would pass the rest of the test as well.
    ASSERT_TRUE(page.available());
    world.db().softDeletePerson(mia);
    settle(page);
    EXPECT_FALSE(page.available());
    EXPECT_FALSE(page.busy());
    // The card keeps nothing of the person.
    EXPECT_EQ(page.label(), QString());
    // Empty, not the "Ohne Status" that a person without a status gets.
    EXPECT_EQ(page.statusText(), QString());
    EXPECT_EQ(page.notes(), QString());
}

} // namespace
} // namespace flirtdex
