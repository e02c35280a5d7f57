// The store page: card states by balance, ownership and accent, its
// messages, and buying with too few points in the real window.
#include "data/rewards/rewards.h"
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/store/store_page_state.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using Action = StoreCard::Action;

// Builds the summary by hand, without a database. The balance goes in as earned points and the
// fields not set here keep their defaults, so summaryWith(100) stands for someone who has bought
// nothing yet.
RewardSummary summaryWith(qint64 balance, QStringList owned = {}, std::optional<QString> worn = std::nullopt)
{
    RewardSummary summary;
    summary.earned = balance;
    summary.ownedIds = std::move(owned);
    summary.equippedEmblemId = std::move(worn);
    return summary;
}

// Balance 100: only the 40 and 90 emblems can be bought.
TEST(StoreCards, BuyingIsOfferedWhereTheBalanceCoversThePrice)
{
    const QList<StoreCard> cards = StorePageState::emblemCards(summaryWith(100), {});
    // ASSERT rather than EXPECT, because at(6) below would reach past the end of a shorter list.
    ASSERT_EQ(cards.size(), 7);
    EXPECT_EQ(cards.at(0).itemId, u"spark_crown"_s);
    EXPECT_EQ(cards.at(6).itemId, u"moon_wolf"_s);
    QList<bool> enabled;
    for (const StoreCard& card : cards) {
        // A card that costs too much still says Buy with the same label; the shortage shows in
        // enabled alone.
        EXPECT_EQ(card.action, Action::Buy);
        EXPECT_EQ(card.actionLabel(false), u"Kaufen"_s);
        enabled << card.enabled;
    }
    EXPECT_EQ(enabled, (QList<bool>{true, true, false, false, false, false, false}));
    EXPECT_EQ(cards.at(1).priceText(), u"90 ✦"_s);
}

// The label is a plain UTF-8 literal, which is why the test reads it with fromUtf8: "Ausrüsten"
// would break as Latin-1.
struct EmblemCase {
    QStringList owned;
    std::optional<QString> worn;
    Action expected;
    const char* label;
};

class EmblemCardState : public ::testing::TestWithParam<EmblemCase> {};

TEST_P(EmblemCardState, FollowsOwnershipAndTheWornEmblem)
{
    const EmblemCase& c = GetParam();
    // The balance is 0 in each case, so ownership and the worn emblem are what can change the
    // card.
    const StoreCard card = StorePageState::emblemCards(summaryWith(0, c.owned, c.worn), {}).at(1);  // neon_kiss
    EXPECT_EQ(card.action, c.expected);
    EXPECT_EQ(card.actionLabel(false), QString::fromUtf8(c.label));
    // With 0 points an unowned emblem can't be bought, while putting on or taking off an owned one
    // costs nothing and stays possible.
    EXPECT_TRUE(card.action == Action::Buy ? !card.enabled : card.enabled);
}

// The last case wears an id that is not this card's: owning neon_kiss is not enough for "Ablegen",
// the worn id has to match as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmblemCardState,
    ::testing::Values(EmblemCase{{}, std::nullopt, Action::Buy, "Kaufen"},
                      EmblemCase{{u"neon_kiss"_s}, std::nullopt, Action::Equip, "Ausrüsten"},
                      EmblemCase{{u"neon_kiss"_s}, u"neon_kiss"_s, Action::Unequip, "Ablegen"},
                      EmblemCase{{u"neon_kiss"_s}, u"unknown_item"_s, Action::Equip, "Ausrüsten"}));

// Colours decide which design is active: the default accent makes an owned
// "Neon Violett" the active one.
TEST(StoreCards, TheActiveDesignIsTheOneInTheAccentColour)
{
    const RewardSummary owned = summaryWith(0, {u"design_neon_violet"_s, u"design_kiss_pink"_s});
    // The summary says nothing about an active design; the colour passed here settles it. Card 0
    // has the default accent, card 1 has 0xFFFF5BA7, so swapping the colour below swaps the two
    // actions.
    QList<StoreCard> cards = StorePageState::designCards(owned, QColor::fromRgba(rewards::defaultAccent));
    EXPECT_EQ(cards.at(0).action, Action::Unequip);
    EXPECT_EQ(cards.at(1).action, Action::Equip);
    EXPECT_EQ(cards.at(1).actionLabel(true), u"Aktivieren"_s);
    cards = StorePageState::designCards(owned, QColor::fromRgba(0xFFFF5BA7));
    EXPECT_EQ(cards.at(0).action, Action::Equip);
    EXPECT_EQ(cards.at(1).action, Action::Unequip);
}

TEST(StoreMessages, TheMissingPointsSentenceKeepsItsNumberAsItsValue)
{
    // The 10 is lifted out of the finished sentence and becomes the value of %1, so the
    // translation is found by its pattern and the number is filled in afterwards. A sentence
    // without a number stays a plain string, as the last check shows.
    const QVariantList missing = StorePageState::messagePartsOf(u"Dafür fehlen noch 10 Belohnungspunkte."_s);
    EXPECT_EQ(missing, (QVariantList{sentence(u"Dafür fehlen noch %1 Belohnungspunkte."_s, {u"10"_s})}));
    EXPECT_EQ(filledLine(missing, l10n::italianText), u"Ti mancano ancora 10 punti premio."_s);
    EXPECT_EQ(StorePageState::messagePartsOf(u"Dieses Emblem besitzt du bereits."_s),
              QVariantList{u"Dieses Emblem besitzt du bereits."_s});
}

// The second click of a double click on "Kaufen" lands on the card's next
// action: for a double click's interval after the purchase the card does
// nothing, so buying wears no emblem and activates no design.
class StoreSettling : public ::testing::TestWithParam<const char*> {
protected:
    // EXPECT is used because ASSERT returns from the function, which a constructor doesn't allow.
    // The nine persons, P0 to P8, bring in the points that pay for either item.
    StoreSettling()
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
        for (int i = 0; i < 9; ++i)
            world.db().savePerson({{u"name"_s, QString(u"P"_s + QString::number(i))}});
    }
    // A fixture member, so it outlives the store that the test body creates on its database.
    test::World world;
};

TEST_P(StoreSettling, AJustBoughtItemIsNeitherWornNorActivated)
{
    const QString id = QString::fromLatin1(GetParam());
    // The parameter is just an id; whether the design list knows it decides which half of the
    // store the lambdas below use.
    const bool design = rewards::designById(id) != nullptr;
    StorePageState store(world.db());
    // Both lists change in place while the cards settle.
    QAbstractItemModelTester emblems(store.emblems(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester designs(store.designs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    store.setActive(true);
    // The cards and the balance come from a load that setActive starts, so nothing is bought
    // before it is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.loaded(); }, 5000));
    const auto act = [&] { design ? store.actOnDesign(id) : store.actOnEmblem(id); };
    // Looks the card up by id again on each call, since the list changes during the test and an
    // earlier copy would show an old state.
    const auto card = [&] {
        for (const StoreCard& each : (design ? store.designs() : store.emblems())->cards())
            if (each.itemId == id)
                return each;
        return StoreCard{};
    };
    // The two kinds are recorded in different places: a design in a setting, an emblem in the
    // reward summary. Both are empty when nothing is worn.
    const auto worn = [&] {
        return design ? world.db().setting(u"equipped_design_id"_s) : world.db().rewardSummary().equippedEmblemId;
    };

    act();
    ASSERT_TRUE(world.db().rewardSummary().owns(id));
    EXPECT_EQ(card().action, Action::Equip);
    EXPECT_FALSE(card().enabled);
    // Stands for the second click. It calls the state directly, past any disabled button, so the
    // state itself has to ignore it.
    act();
    EXPECT_FALSE(worn().has_value());
    EXPECT_EQ(store.accent().rgba(), rewards::defaultAccent);
    // The store's own reload keeps the card settling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.loading(); }, 5000));
    EXPECT_FALSE(card().enabled);

    // Waits for the card to free itself instead of sleeping a fixed time; the same call that did
    // nothing before now equips the item.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card().enabled; }, 5000));
    act();
    EXPECT_EQ(worn(), id);
    EXPECT_EQ(card().action, Action::Unequip);
}

INSTANTIATE_TEST_SUITE_P(EmblemAndDesign, StoreSettling, ::testing::Values("spark_crown", "design_kiss_pink"));

class StoreWindow : public test::Window {
protected:
    // Fills page and state, so each test calls it before using them. It waits for the overlay to
    // appear, then to stand still, then for the store's data, so that clicks meet resting buttons
    // and balances are loaded.
    void openStore()
    {
        load();
        qobject_cast<AppShellState*>(shell)->openStore();
        QQuickItem* overlays = item("overlays");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
        ASSERT_TRUE(waitOverlaysStill());
        page = item("rewardsPage");
        ASSERT_NE(page, nullptr);
        state = page->findChild<StorePageState*>();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded(); }, 2000));
    }
    // The card's button, scrolled into view.
    QQuickItem* button(const char* name)
    {
        QQuickItem* found = item(name);
        QQuickItem* list = item("store.list");
        if (!found || !list)
            return found;
        auto* content = list->property("contentItem").value<QQuickItem*>();
        // Measured against the list's content, the position doesn't depend on how far the list is
        // scrolled. The button ends up 120 below the top edge: y = 500 scrolls to 380, while y =
        // 80 is held at 0.
        const qreal y = content->mapFromItem(found, QPointF(0, 0)).y();
        list->setProperty("contentY", std::max<qreal>(0, y - 120));
        idle();
        return found;
    }
    [[nodiscard]] QString messageText()
    {
        // A missing message and a hidden one both count as empty text.
        QQuickItem* message = item("store.message");
        return message && message->isVisible() ? message->property("text").toString() : QString();
    }
    // Both belong to the loaded page, not to the fixture, and are null until openStore has run.
    QQuickItem* page = nullptr;
    StorePageState* state = nullptr;
};

TEST_F(StoreWindow, BuyingWithTooFewPointsChangesNothing)
{
    openStore();
    const qint64 balance = state->summary().balance();
    // The test makes sense only below the wolf's price of 1100; the missing points are worked out
    // from the actual balance, so 30 points would give 1070.
    ASSERT_LT(balance, 1100);
    QQuickItem* wolf = button("store.emblemButton.6");
    ASSERT_NE(wolf, nullptr);
    EXPECT_FALSE(wolf->isEnabled());
    click(wolf);
    EXPECT_EQ(messageText(), QString());
    // Asked all the same (as a stale card could), the store refuses with its sentence.
    state->actOnEmblem(u"moon_wolf"_s);
    EXPECT_EQ(messageText(), u"Dafür fehlen noch "_s + QString::number(1100 - balance) + u" Belohnungspunkte."_s);
    EXPECT_FALSE(world.db().rewardSummary().owns(u"moon_wolf"_s));
    EXPECT_EQ(world.db().rewardSummary().balance(), balance);
}

TEST_F(StoreWindow, PurchasesInTestModeAreUndoneWhenItEnds)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    // Switched on before the store opens, so the page loads in test mode.
    world.db().setStoreCheat(true);
    openStore();
    // In test mode the points still have to cover the price.
    const qint64 balance = state->summary().balance();
    ASSERT_GE(balance, 40);
    click(button("store.emblemButton.0"));
    EXPECT_EQ(messageText(), u"Funkenkrone gehört jetzt dir."_s);
    EXPECT_EQ(state->balanceText(), QString::number(balance - 40) + u" ✦"_s);
    EXPECT_EQ(button("store.emblemButton.0")->property("text").toString(), u"Ausrüsten"_s);
    // After buying, the button is disabled for a moment; a click before it is enabled again would
    // not equip the emblem.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button("store.emblemButton.0")->isEnabled(); }, 3000));
    click(button("store.emblemButton.0"));
    EXPECT_EQ(world.db().rewardSummary().equippedEmblemId, u"spark_crown"_s);
    EXPECT_EQ(button("store.emblemButton.0")->property("text").toString(), u"Ablegen"_s);

    world.db().setStoreCheat(false);
    // Read from the database, not from the page: leaving test mode takes back both the purchase
    // and the worn emblem.
    EXPECT_FALSE(world.db().rewardSummary().owns(u"spark_crown"_s));
    EXPECT_FALSE(world.db().rewardSummary().equippedEmblemId.has_value());
}

// Activating moves the whole window's accent to the design's colour (animated);
// taking it off brings the default back.
TEST_F(StoreWindow, ActivatingADesignMovesTheAccent)
{
    for (int i = 0; i < 9; ++i)
        world.db().savePerson({{u"name"_s, QString(u"P"_s + QString::number(i))}});
    openStore();
    // Checks that the nine persons bring enough for the design at 220 points, so a failed purchase
    // below isn't down to the balance.
    ASSERT_GE(state->summary().balance(), 220);
    click(button("store.designButton.1"));
    EXPECT_EQ(messageText(), u"Kuss-Pink freigeschaltet."_s);
    EXPECT_EQ(app.accent().rgba(), rewards::defaultAccent) << "buying activates nothing";
    QQuickItem* design = button("store.designButton.1");
    EXPECT_EQ(design->property("text").toString(), u"Aktivieren"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return design->isEnabled(); }, 3000));
    click(design);
    // The app's accent has its new value right after the click, while the theme's colour is still
    // moving towards it and has to be waited for.
    EXPECT_EQ(app.accent().rgba(), 0xFFFF5BA7u);
    EXPECT_EQ(world.db().setting(u"equipped_design_id"_s), u"design_kiss_pink"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.theme()->accent().rgba() == 0xFFFF5BA7u; }, 3000));
    EXPECT_EQ(design->property("text").toString(), u"Ablegen"_s);
    // No wait is needed here, as the pause follows a purchase and not a change of design.
    // Afterwards the setting is gone altogether, not set to a default design.
    click(design);
    EXPECT_EQ(app.accent().rgba(), rewards::defaultAccent);
    EXPECT_FALSE(world.db().setting(u"equipped_design_id"_s).has_value());
}

} // namespace
} // namespace flirtdex
