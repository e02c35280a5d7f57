/*
 * Checks how a count of persons becomes a level, a progress fraction and German or Italian lines,
 * and when reaching a level is announced. The first tests call static functions with plain
 * numbers. The later ones run a card on a real store: reload() starts a read, settle() lets its
 * events run, and the stored level is then compared with the one reached. That stored level is the
 * shared state, so each test sets it or the persons before the card reloads.
 */
#include "l10n/sentence.h"
#include "shell/body_count_state.h"
#include "data/store/settings_keys.h"
#include "l10n/localized_text.h"
#include "support/world.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Progress is the share of the way from the level's own threshold to the next: 12 lies between 10
// and 20, so (12 - 10) / (20 - 10) = 0.2. From 500 on there is no next threshold and it stays 1.0.
struct LevelCase {
    int count;
    int level;
    double progress;
};

class BodyCountLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BodyCountLevels, LevelAndProgress)
{
    // The index counts from zero, the level shown from one.
    EXPECT_EQ(BodyCountState::levelIndexFor(GetParam().count) + 1, GetParam().level);
    EXPECT_DOUBLE_EQ(BodyCountState::progressFor(GetParam().count), GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(Counts, BodyCountLevels,
                         ::testing::Values(LevelCase{0, 1, 0.0}, LevelCase{1, 1, 0.5}, LevelCase{2, 2, 0.0},
                                           LevelCase{4, 2, 2.0 / 3.0}, LevelCase{5, 3, 0.0},
                                           LevelCase{12, 4, 0.2}, LevelCase{499, 9, 239.0 / 240.0},
                                           LevelCase{500, 10, 1.0}, LevelCase{600, 10, 1.0}));

TEST(BodyCountTexts, DialogsComposeTheirLines)
{
    EXPECT_EQ(filledLine(BodyCountState::detailPartsFor(1)),
              u"Jede Legende startet mit einem \"Na, was geht?\" – Charme an, Druck aus.\n\nBody Count: 1\n"
              u"Noch 1 bis Level 2."_s);
    EXPECT_TRUE(filledLine(BodyCountState::detailPartsFor(600)).endsWith(u"\nZiel erreicht: Sex-Gott-Status"_s));
    EXPECT_EQ(filledLine(BodyCountState::levelUpTitlePartsFor(5)), u"Level 3: Charmanter Chaot!"_s);
    EXPECT_TRUE(filledLine(BodyCountState::levelUpPartsFor(5)).endsWith(u"Body Count: 5 · Nächstes Ziel: 10"_s));
    EXPECT_TRUE(filledLine(BodyCountState::levelUpPartsFor(500))
                    .endsWith(u" · Nächstes Ziel: Sex-Gott-Status gesichert"_s));
}

// Each line is translated as whole sentences, with the numbers and the level
// names (translated too) in their placeholders.
TEST(BodyCountTexts, EveryLineHasItsItalian)
{
    // The same parts are filled through another translator, so the numbers and placeholders are
    // shared by both languages.
    const auto italian = [](const QVariantList& parts) { return filledLine(parts, l10n::italianText); };
    EXPECT_TRUE(italian(BodyCountState::detailPartsFor(1)).endsWith(u"Ancora 1 al livello 2."_s));
    EXPECT_EQ(italian(BodyCountState::levelUpTitlePartsFor(2)), u"Livello 2: Cadetto del bacio!"_s);
    EXPECT_TRUE(italian(BodyCountState::levelUpPartsFor(5)).endsWith(u"Body Count: 5 · Prossimo obiettivo: 10"_s));
    EXPECT_TRUE(italian(BodyCountState::levelUpPartsFor(500)).endsWith(u"Status di Dio del sesso assicurato"_s));
    // Every level's title and text.
    for (const int threshold : {0, 2, 5, 10, 20, 40, 75, 140, 260, 500}) {
        const QVariantList title = BodyCountState::levelUpTitlePartsFor(threshold);
        EXPECT_NE(italian(title), filledLine(title)) << threshold;
        // The first part is looked up alone: in a filled line, a translated level name could hide
        // a sentence without translation.
        const QString text = BodyCountState::levelUpPartsFor(threshold).first().toString();
        EXPECT_NE(l10n::italianText(text), text) << threshold;
    }
}

// The level-up check against a real store; persons are plain rows here.
class BodyCountCheck : public ::testing::Test {
protected:
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    BodyCountCheck() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }

    void settle()
    {
        // One handled event may post the next, so a single pass might stop halfway through a
        // chain.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    // The dash tells a setting that was never written from any stored level.
    [[nodiscard]] QString seen() { return world.db().setting(keys::bodyCountLevelSeen).value_or(u"-"_s); }

    test::World world;
};

TEST_F(BodyCountCheck, FirstStartIsSilentAndARiseIsAnnouncedOnce)
{
    // A value that is no number counts as no stored level, so level 1 is saved without an
    // announcement.
    world.db().setSetting(keys::bodyCountLevelSeen, u"not a number"_s);
    BodyCountState card(world.db());
    QSignalSpy levelUp(&card, &BodyCountState::levelUp);
    card.reload();
    settle();
    EXPECT_EQ(seen(), u"1"_s);
    EXPECT_EQ(levelUp.count(), 0);

    world.db().setSetting(keys::bodyCountLevelSeen, u"1"_s);
    card.reload();
    settle();
    EXPECT_EQ(levelUp.count(), 0);
}

TEST_F(BodyCountCheck, RisesAreAnnouncedOnceAndDropsAreSilent)
{
    QStringList ids;
    for (int i = 0; i < 4; ++i) {
        world.db().savePerson(QVariantMap{{u"name"_s, QString(u"P"_s + QString::number(i))}});
    }
    for (const Row& person : world.db().persons())
        ids << person.value(u"id"_s).toString();
    BodyCountState card(world.db());
    QSignalSpy levelUp(&card, &BodyCountState::levelUp);
    // The card's own write of the level also leads back into reload, as in a running program.
    QObject::connect(&world.db(), &AppDatabase::changesChanged, &card, &BodyCountState::reload);
    card.reload();
    settle();
    EXPECT_EQ(seen(), u"2"_s);  // first start: silent
    EXPECT_EQ(levelUp.count(), 0);

    // The fifth person crosses the threshold of 5, from level 2 to level 3.
    world.db().savePerson(QVariantMap{{u"name"_s, u"Fünf"_s}});
    settle();
    ASSERT_EQ(levelUp.count(), 1);
    // The signal's second argument holds the title's parts, not a finished text.
    EXPECT_EQ(filledLine(levelUp.first().at(1).toList()), u"Level 3: Charmanter Chaot!"_s);
    EXPECT_EQ(seen(), u"3"_s);
    settle();
    EXPECT_EQ(levelUp.count(), 1);  // the setting's own change brings no second dialog

    world.db().softDeletePerson(ids.at(0));
    settle();
    EXPECT_EQ(seen(), u"2"_s);
    EXPECT_EQ(levelUp.count(), 1);
    // The drop to four lowered the stored level to 2, so returning to five is a new rise and is
    // announced again.
    world.db().restorePerson(ids.at(0));
    settle();
    EXPECT_EQ(levelUp.count(), 2);
}

TEST_F(BodyCountCheck, PrivacyShowsLevelOneAndChecksNothing)
{
    // Level 4 is above what an empty store gives, so a check made despite privacy would show by
    // lowering it.
    world.db().setSetting(keys::bodyCountLevelSeen, u"4"_s);
    BodyCountState card(world.db());
    card.setPrivacy(true);
    card.reload();
    settle();
    EXPECT_EQ(card.label(), u"LVL 1 · Der Flirt-Praktikant"_s);
    EXPECT_EQ(seen(), u"4"_s);
    // Turning privacy off runs the check by itself; no further reload is needed.
    card.setPrivacy(false);
    settle();
    // The count (0) is level 1, below the stored level: stored silently.
    EXPECT_EQ(seen(), u"1"_s);
}

// Without a reload nothing has been read, and the card must already have values that can be shown.
TEST_F(BodyCountCheck, LoadingShowsLevelOne)
{
    BodyCountState card(world.db());
    EXPECT_EQ(card.shownCount(), 0);
    EXPECT_EQ(card.level(), 1);
    EXPECT_DOUBLE_EQ(card.progress(), 0.0);
}

} // namespace
} // namespace flirtdex
