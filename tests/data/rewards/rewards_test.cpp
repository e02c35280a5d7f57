/*
 * Tests how the journal earns and spends points. An action name maps to points, points pile up as
 * rows in activity_log, and the balance is their sum minus the current prices of the items in
 * store_purchases. The fixture writes log rows straight through SQL when a test needs a certain
 * balance, then works through AppDatabase and reads the outcome back from tables, settings, the
 * change counter and error texts. The point values, prices and level thresholds are spelled out as
 * literals, so changing a catalogue or table means changing the expected numbers here too.
 */
#include "data/record_fixture.h"
#include "data/backup/backup_support.h"
#include "data/records/records.h"
#include "data/rewards/rewards.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <QSignalSpy>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

struct PointsCase {
    const char16_t* action;
    int points;
};

class PointsTable : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsTable, GivesThePointsOfTheAction)
{
    EXPECT_EQ(rewards::pointsFor(GetParam().action), GetParam().points);
}

// The last three cases cover the fallback: a name the table doesn't hold, a known name in other
// letter case and an empty name each give 2 points. PERSON_ADDED giving 2 and not 25 shows that
// the lookup is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Rewards, PointsTable,
    ::testing::Values(PointsCase{u"person_added", 25}, PointsCase{u"person_edited", 6},
                      PointsCase{u"profile_changed", 4}, PointsCase{u"rating_saved", 8},
                      PointsCase{u"timeline_added", 10}, PointsCase{u"timeline_changed", 4},
                      PointsCase{u"flirtdex_added", 12}, PointsCase{u"flirtdex_changed", 6},
                      PointsCase{u"interview_saved", 5}, PointsCase{u"insider_added", 5},
                      PointsCase{u"insider_edited", 3}, PointsCase{u"negative_event_added", 5},
                      PointsCase{u"negative_event_edited", 3}, PointsCase{u"future_action", 2},
                      PointsCase{u"PERSON_ADDED", 2}, PointsCase{u"", 2}),
    [](const auto& tested) {
        // GoogleTest needs a non-empty, unique test name of letters, digits and underscores. The
        // action serves as the name, and the empty action gets a word of its own.
        const QString action = QString::fromUtf16(tested.param.action);
        return action.isEmpty() ? std::string("empty") : action.toStdString();
    });

// Adds store helpers to the record fixture. They reach below AppDatabase where a test has to set
// up or inspect rows without going through the operations it checks.
class RewardsTest : public RecordTest {
protected:
    // Points the journal has earned, written straight into the log.
    void grant(qint64 points)
    {
        // This insert goes around AppDatabase, so the balance rises without a change signal.
        // PurchasesCheckAvailabilityOwnershipAndBalance relies on that: its signal count stays 1
        // after grant(20).
        sql::Statement statement(db().db(), "INSERT INTO activity_log(id,action,points,created_at) VALUES(?,?,?,?)");
        statement.bindAll({newId(), u"test"_s, points, db().nowText()}).run();
    }
    QStringList purchases()
    {
        // Each entry joins item and time, as in id@time, so a purchase restored with a new
        // timestamp would not compare equal to the old one. Sorting makes the comparison
        // independent of the row order.
        QStringList rows;
        for (const Row& row : db().table(u"store_purchases"_s))
            rows << row.value(u"item_id"_s).toString() + u'@' + row.value(u"purchased_at"_s).toString();
        rows.sort();
        return rows;
    }
    void expectFailure(const std::function<void()>& action, const QString& message)
    {
        // Reaching the line after the action means nothing was thrown, which is recorded as a
        // failure. Another exception type is not caught here and fails the test through
        // GoogleTest. The full German message is compared because it carries computed numbers,
        // such as the missing points.
        try {
            action();
            ADD_FAILURE() << "no failure, expected " << message.toStdString();
        } catch (const StoreError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
};

// A new journal already carries the marker, so a later start has no reason to pay a bonus for
// records that earned their points when they were made. Setting the marker must not count as a
// change.
TEST_F(RewardsTest, FirstStartHasTheMarkerNoBonusAndNoChanges)
{
    EXPECT_TRUE(db().table(u"activity_log"_s).isEmpty());
    EXPECT_EQ(db().setting(keys::rewardsLegacyBackfill), keys::flagTrue);
    EXPECT_EQ(db().changes(), 0);
}

TEST_F(RewardsTest, StartBonusIsPaidOnceForAnOlderJournal)
{
    // Build the older journal: 3 persons (and one in the trash), 10 ratings,
    // 2 goals, a blank interview answer, and no marker.
    for (int index = 0; index < 4; ++index)
        addPerson(u"P"_s + QString::number(index));
    const Rows persons = db().table(u"persons"_s);
    // The fourth person goes to the trash and must earn nothing: the expected bonus is 3 x 25 =
    // 75, not 100. The ratings below go to the first three persons.
    db().softDeletePerson(persons.at(3).value(u"id"_s).toString());
    // index % 3 picks the person and index / 3 the category, which gives ten different pairs:
    // (0,0), (1,0), (2,0), (0,1) and so on up to (0,3). A repeated pair would hit the same rating
    // and leave fewer than ten rows to count.
    for (int index = 0; index < 10; ++index)
        db().saveRating(persons.at(index % 3).value(u"id"_s).toString(), idAt(u"rating_categories"_s, index / 3),
                        5);
    db().addFlirtdex({u"A"_s, {}, {}, {}, 2, {}});
    db().addFlirtdex({u"B"_s, {}, {}, {}, 2, {}});
    // The answer consists of two spaces and is written by SQL. It must not lead to a bonus row for
    // interviews, so the list below has three entries and no fourth.
    sql::Statement blank(db().db(), "INSERT INTO interview_answers(id,person_id,question_id,answer,updated_at) "
                                    "VALUES(?,?,'interview_01','  ',?)");
    blank.bindAll({newId(), persons.at(0).value(u"id"_s), db().nowText()}).run();
    // The setup calls above logged points of their own. Emptying the log and removing the marker
    // leaves records without points, which is the state the start bonus is meant for. Both must
    // happen before the reopen, since the bonus is paid while opening.
    sql::exec(db().db(), "DELETE FROM activity_log");
    db().deleteSetting(keys::rewardsLegacyBackfill);

    world.reopen();
    QStringList bonus;
    for (const Row& row : db().table(u"activity_log"_s))
        bonus << row.value(u"action"_s).toString() + u'=' + row.value(u"points"_s).toString();
    bonus.sort();
    // The amounts use the normal points of each action: 10 ratings x 8 = 80, 2 goals x 12 = 24 and
    // 3 persons x 25 = 75. There is one summed row for each kind, not one for each record.
    EXPECT_EQ(bonus, (QStringList{u"Startbonus: Vorhandene Bewertungen=80"_s,
                                  u"Startbonus: Vorhandene Flirtdex-Einträge=24"_s,
                                  u"Startbonus: Vorhandene Personen=75"_s}));
    EXPECT_EQ(db().table(u"activity_log"_s).first().value(u"created_at"_s).toString(), db().nowText());
    EXPECT_TRUE(db().flag(keys::rewardsLegacyBackfill));
    EXPECT_EQ(db().changes(), 0);

    // The marker written by the first reopen stops a second payment, so the log still holds three
    // rows.
    world.reopen();
    EXPECT_EQ(db().table(u"activity_log"_s).size(), 3);
}

TEST_F(RewardsTest, DemoWorldGetsNeitherBonusNorMarker)
{
    db().useDemoMode(true);
    EXPECT_TRUE(db().table(u"activity_log"_s).isEmpty());
    EXPECT_FALSE(db().setting(keys::rewardsLegacyBackfill));
    // The demo world does contain persons, so the empty log above comes from skipping the bonus
    // and not from having nothing to pay for.
    EXPECT_EQ(db().table(u"persons"_s).size(), 3);
}

TEST_F(RewardsTest, SummaryCountsCurrentPricesOfOwnedItems)
{
    addPerson(u"Anna"_s);
    // Saving with an id edits the existing person, so the log now holds 25 for adding and 6 for
    // editing, 31 in total.
    db().savePerson({{u"id"_s, idOf(u"persons"_s, u"Anna"_s)}, {u"name"_s, u"Anna"_s}});
    RewardSummary summary = db().rewardSummary();
    EXPECT_EQ(summary.earned, 31);
    EXPECT_EQ(summary.balance(), 31);

    sql::Statement old(db().db(), "INSERT INTO store_purchases(item_id,purchased_at) VALUES(?,?)");
    // This item is not in the catalogue and so has no current price. It stays in the list of owned
    // items but adds nothing to the spent points.
    old.bind(1, u"retired_item"_s).bind(2, db().nowText()).run();
    grant(100);
    db().buyEmblem(u"spark_crown"_s);
    db().equipEmblem(u"spark_crown"_s);
    summary = db().rewardSummary();
    // Only spark_crown counts here, at 40. The balance is 31 + 100 - 40 = 91.
    EXPECT_EQ(summary.spent, 40);
    EXPECT_EQ(summary.balance(), 91);
    EXPECT_EQ(summary.ownedIds, (QStringList{u"retired_item"_s, u"spark_crown"_s}));
    EXPECT_EQ(summary.equippedEmblemId, u"spark_crown"_s);
}

TEST_F(RewardsTest, PurchasesCheckAvailabilityOwnershipAndBalance)
{
    grant(100);
    QSignalSpy changes(&db(), &AppDatabase::changesChanged);
    db().buyEmblem(u"neon_kiss"_s);
    // neon_kiss costs 90, which leaves 10 of the 100 points.
    EXPECT_EQ(db().rewardSummary().balance(), 10);
    EXPECT_EQ(changes.count(), 1);

    expectFailure([&] { db().buyEmblem(u"neon_kiss"_s); }, u"Dieses Emblem besitzt du bereits."_s);
    expectFailure([&] { db().buyEmblem(u"golden_unicorn"_s); }, u"Dieses Emblem ist nicht verfügbar."_s);
    grant(20);  // balance 30
    // With 30 points, spark_crown at 40 lacks 10 and design_kiss_pink at 220 lacks 190. The second
    // case also shows that buyEmblem sells designs.
    expectFailure([&] { db().buyEmblem(u"spark_crown"_s); }, u"Dafür fehlen noch 10 Belohnungspunkte."_s);
    expectFailure([&] { db().buyEmblem(u"design_kiss_pink"_s); }, u"Dafür fehlen noch 190 Belohnungspunkte."_s);
    // The four refused purchases left no row and raised no signal; both counts still come from
    // neon_kiss.
    EXPECT_EQ(purchases().size(), 1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(RewardsTest, EquipNeedsAPurchaseAndNothingTakesItOff)
{
    grant(200);
    expectFailure([&] { db().equipEmblem(u"spark_crown"_s); }, u"Dieses Emblem wurde noch nicht gekauft."_s);
    expectFailure([&] { db().equipDesign(u"design_neon_violet"_s); }, u"Dieses Design wurde noch nicht gekauft."_s);
    // Designs are bought through the same call as emblems and share one balance: 200 - 120 leaves
    // 80, enough for spark_crown at 40 further down.
    db().buyEmblem(u"design_neon_violet"_s);
    db().equipDesign(u"design_neon_violet"_s);
    EXPECT_EQ(db().setting(keys::equippedDesignId), u"design_neon_violet"_s);
    // Passing nullopt takes the item off by removing the setting, so the key has no value
    // afterwards, not an empty one.
    db().equipDesign(std::nullopt);
    EXPECT_FALSE(db().setting(keys::equippedDesignId));
    db().buyEmblem(u"spark_crown"_s);
    db().equipEmblem(u"spark_crown"_s);
    const int before = db().changes();
    db().equipEmblem(std::nullopt);
    EXPECT_FALSE(db().setting(keys::equippedEmblemId));
    EXPECT_EQ(db().changes(), before + 1);
}

TEST_F(RewardsTest, TestModeRestoresPurchasesAndWornItemsExactly)
{
    // 130 points pay for exactly spark_crown at 40 and neon_kiss at 90, so the balance before the
    // test mode is 0.
    grant(130);
    db().buyEmblem(u"spark_crown"_s);
    tick();
    db().buyEmblem(u"neon_kiss"_s);
    db().equipEmblem(u"neon_kiss"_s);
    const QStringList before = purchases();
    const qint64 balance = db().rewardSummary().balance();

    const int changes = db().changes();
    db().setStoreCheat(true);
    db().buyEmblem(u"moon_wolf"_s);  // far beyond the balance
    db().buyEmblem(u"design_emerald_noir"_s);
    db().equipEmblem(u"moon_wolf"_s);
    db().equipDesign(u"design_emerald_noir"_s);
    // If this second call took a new snapshot, it would contain the two test purchases, and
    // switching off would bring them back as real ones.
    db().setStoreCheat(true);  // the first snapshot stays
    // Both test items cost 1100, so the balance falls by 2200 to -2200. The test mode lifts the
    // price check but still counts what was bought.
    EXPECT_EQ(db().rewardSummary().balance(), balance - 2200);
    db().setStoreCheat(false);

    EXPECT_EQ(purchases(), before);
    EXPECT_EQ(db().setting(keys::equippedEmblemId), u"neon_kiss"_s);
    // No design was worn before the test mode, so restoring means removing the key, while the
    // emblem returns to neon_kiss.
    EXPECT_FALSE(db().setting(keys::equippedDesignId));
    EXPECT_EQ(db().rewardSummary().balance(), balance);
    for (const QString& key :
         {keys::storeCheatEnabled, keys::storeCheatSnapshot, keys::storeCheatEmblem, keys::storeCheatDesign})
        EXPECT_FALSE(db().setting(key)) << key.toStdString();
    // Seven calls count as one change each: switching on twice, two purchases, two equips and
    // switching off.
    EXPECT_EQ(db().changes(), changes + 7);

    // Off while off writes nothing.
    const Rows settings = db().table(u"settings"_s);
    db().setStoreCheat(false);
    EXPECT_EQ(db().table(u"settings"_s), settings);
    // The price check is back: the balance is 0 again, so the whole price of 1100 is missing.
    expectFailure([&] { db().buyEmblem(u"moon_wolf"_s); }, u"Dafür fehlen noch 1100 Belohnungspunkte."_s);
}

// Pins ids, prices and order of both catalogues. A lookup by id stays within its own catalogue, so
// a design id finds no emblem, whereas priceOf knows the ids of both and has no value for an
// unknown one.
TEST(StoreCatalogue, HoldsBothCataloguesInOrderWithOnePriceTable)
{
    QStringList emblemIds;
    for (const rewards::Emblem& emblem : rewards::emblems())
        emblemIds << emblem.id + u'=' + QString::number(emblem.price);
    EXPECT_EQ(emblemIds, (QStringList{u"spark_crown=40"_s, u"neon_kiss=90"_s, u"midnight_compass=170"_s,
                                      u"gold_laurel=300"_s, u"cosmic_rocket=500"_s, u"diamond_throne=850"_s,
                                      u"moon_wolf=1100"_s}));
    QStringList designIds;
    for (const rewards::AppDesign& design : rewards::designs())
        designIds << design.id + u'=' + QString::number(design.price);
    EXPECT_EQ(designIds, (QStringList{u"design_neon_violet=120"_s, u"design_kiss_pink=220"_s,
                                      u"design_midnight_blue=380"_s, u"design_royal_gold=650"_s,
                                      u"design_crimson_night=820"_s, u"design_ocean_ice=950"_s,
                                      u"design_emerald_noir=1100"_s}));
    EXPECT_EQ(rewards::designById(u"design_neon_violet"_s)->color, rewards::defaultAccent);
    EXPECT_EQ(rewards::emblemById(u"gold_laurel"_s)->name, u"Goldene Aura"_s);
    EXPECT_EQ(rewards::emblemById(u"gold_laurel"_s)->color, 0xFFFFC857u);
    EXPECT_EQ(rewards::emblemById(u"design_neon_violet"_s), nullptr);
    EXPECT_EQ(rewards::designById(std::nullopt), nullptr);
    EXPECT_EQ(rewards::priceOf(u"design_emerald_noir"_s), 1100);
    EXPECT_FALSE(rewards::priceOf(u"unknown"_s));
}

struct LevelCase {
    qint64 count;
    int level;
};

// Every write that earns points stores its row and its points together: when
// recording the points fails, the row is not kept either and nobody is told of
// a change. Without the failure both are stored and the counter moves once.
TEST_F(RecordTest, WriteAndItsPointsAreOneTransaction)
{
    const QString person = addPerson(u"Anna"_s);
    const QString tag = addTag(u"Kino"_s);
    db().addEvent({.personId = person, .title = u"Kaffee"_s, .happenedAt = fixedNow(), .tagIds = {tag}});
    const QString event = idOf(u"events"_s, u"Kaffee"_s);
    db().addFlirtdex({.title = u"Tanzen"_s, .personId = person, .tagIds = {tag}});
    const QString goal = idOf(u"flirtdex_entries"_s, u"Tanzen"_s);
    const QString category = idAt(u"rating_categories"_s, 0);

    // Each entry runs twice, first with the log blocked and then for real, so a write must leave
    // nothing behind when it fails. The two deletions come last because updateEvent still needs
    // the event created above.
    const struct {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"addPerson", [&] { db().savePerson({{u"name"_s, u"Bea"_s}}); }},
        {"editPerson", [&] { db().savePerson({{u"id"_s, person}, {u"notes"_s, u"neu"_s}}); }},
        {"profile", [&] { db().updatePersonProfile(person, {.name = u"Anna B."_s}); }},
        {"rating", [&] { db().saveRating(person, category, 7.5); }},
        {"addEvent", [&] {
             db().addEvent({.personId = person, .title = u"Kino"_s, .happenedAt = fixedNow(), .tagIds = {tag}});
         }},
        {"updateEvent", [&] { db().updateEvent(event, {.title = u"Tee"_s, .happenedAt = fixedNow()}); }},
        {"addGoal", [&] { db().addFlirtdex({.title = u"Segeln"_s, .tagIds = {tag}}); }},
        {"interview", [&] { db().saveInterviewAnswer(person, u"interview_03"_s, u"Ja"_s, 4); }},
        {"insider", [&] { db().savePersonalInsider(u"Witz"_s, std::nullopt, person, u"Titel"_s); }},
        {"negativeEvent", [&] { db().saveNegativeEvent(u"Streit"_s, std::nullopt, person, u"Titel"_s); }},
        {"deleteEvent", [&] { db().deleteEvent(event); }},
        {"deleteGoal", [&] { db().deleteFlirtdex(goal); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        tick();
        // The trigger makes the insert into activity_log fail inside the write. ABORT undoes just
        // that one statement, so the record's own row disappears only if the surrounding
        // transaction is rolled back. As a TEMP trigger it lives on this connection and not in the
        // journal's file.
        sql::exec(db().db(), "CREATE TEMP TRIGGER no_points BEFORE INSERT ON activity_log "
                             "BEGIN SELECT RAISE(ABORT, 'no points'); END");
        const QString before = databaseFingerprint(db());
        const int changes = db().changes();
        EXPECT_THROW(w.write(), StoreError);
        EXPECT_EQ(databaseFingerprint(db()), before);
        EXPECT_EQ(db().changes(), changes);

        // The trigger has to go before the second run, which must add exactly one log row and move
        // the counter by one, for deletions as well.
        sql::exec(db().db(), "DROP TRIGGER no_points");
        const qint64 logged = count(db(), "SELECT count(*) FROM activity_log");
        w.write();
        EXPECT_NE(databaseFingerprint(db()), before);
        EXPECT_EQ(count(db(), "SELECT count(*) FROM activity_log"), logged + 1);
        EXPECT_EQ(db().changes(), changes + 1);
    }
}

class BodyCountLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BodyCountLevels, PicksTheLastLevelReached)
{
    EXPECT_EQ(bodyCountLevelFor(GetParam().count).level, GetParam().level);
}

// The counts sit on and just below thresholds: 4 is still level 2 and 5 reaches level 3, 39 is
// level 5 and 40 is level 6. Zero already gives level 1, and 600 stays at level 10 because there
// is nothing above it.
INSTANTIATE_TEST_SUITE_P(Rewards, BodyCountLevels,
                         ::testing::Values(LevelCase{0, 1}, LevelCase{1, 1}, LevelCase{2, 2}, LevelCase{4, 2},
                                           LevelCase{5, 3}, LevelCase{12, 4}, LevelCase{20, 5}, LevelCase{39, 5},
                                           LevelCase{40, 6}, LevelCase{75, 7}, LevelCase{139, 7},
                                           LevelCase{140, 8}, LevelCase{260, 9}, LevelCase{499, 9},
                                           LevelCase{500, 10}, LevelCase{600, 10}),
                         [](const auto& tested) { return "count_" + std::to_string(tested.param.count); });

TEST(BodyCountLevelTable, HoldsTenLevelsWithTheirTexts)
{
    const auto levels = bodyCountLevels();
    // ASSERT stops the test here if the size is wrong, since the lines below index up to 9.
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[0].text, u"Jede Legende startet mit einem \"Na, was geht?\" – Charme an, Druck aus."_s);
    EXPECT_EQ(levels[5].emoji, QString(u"\U0001F576\uFE0F"_s));
    EXPECT_EQ(levels[9].title, u"Der Absolute Sex Gott"_s);
    EXPECT_EQ(levels[3].color, 0xFFF0932Bu);
    // Index 3 holds level 4, so the next level is 5, which starts at 20. The last level has no
    // successor and gives a null pointer.
    EXPECT_EQ(nextBodyCountLevel(levels[3])->threshold, 20);
    EXPECT_EQ(nextBodyCountLevel(levels[9]), nullptr);
}

} // namespace
} // namespace flirtdex::test
