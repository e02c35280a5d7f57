#include "controls/formats.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

TEST(Common, DateIsTheFirstTenCharactersOfLongerTexts)
{
    EXPECT_EQ(Common::date(u"2024-05-01T18:30:05.250"_s), u"2024-05-01"_s);
    EXPECT_EQ(Common::date(u"2024-5-1"_s), u"2024-5-1"_s);
    EXPECT_EQ(Common::date(u"2024-05-01"_s), u"2024-05-01"_s);
}

struct LabelCase {
    QVariant name;
    QString label;
    QString initial;
};

class PersonLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PersonLabel, LabelAndInitial)
{
    const QVariantMap person{{u"name"_s, GetParam().name}};
    EXPECT_EQ(Common::personLabel(person), GetParam().label);
    EXPECT_EQ(Common::personInitial(person), GetParam().initial);
}

INSTANTIATE_TEST_SUITE_P(Names, PersonLabel,
                         ::testing::Values(LabelCase{u"  Mia  "_s, u"Mia"_s, u"M"_s},
                                           LabelCase{u"  "_s, u"Ohne Namen"_s, u"?"_s},
                                           LabelCase{QVariant(), u"Ohne Namen"_s, u"?"_s},
                                           LabelCase{u"élodie"_s, u"élodie"_s, u"É"_s},
                                           // Whole characters, never half of one.
                                           LabelCase{u"😀 Smiley"_s, u"😀 Smiley"_s, u"😀"_s},
                                           LabelCase{u"🕶️ Nina"_s, u"🕶️ Nina"_s, u"🕶️"_s},
                                           LabelCase{u"👍🏽 Lou"_s, u"👍🏽 Lou"_s, u"👍🏽"_s},
                                           LabelCase{u"e\u0301mile"_s, u"e\u0301mile"_s, u"E\u0301"_s}));

TEST(Common, LabelOfARowWithoutNameColumn)
{
    EXPECT_EQ(Common::personLabel({}), u"Ohne Namen"_s);
}

struct SizeCase {
    QVariant bytes;
    QString text;
};

class FileSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileSize, Text)
{
    EXPECT_EQ(Common::fileSize(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FileSize,
    ::testing::Values(SizeCase{QVariant(), u"Größe wird vom Server nicht angegeben"_s},
                      SizeCase{0, u"Größe wird vom Server nicht angegeben"_s},
                      SizeCase{-5, u"Größe wird vom Server nicht angegeben"_s},
                      SizeCase{12884902, u"12.3 MB"_s}, SizeCase{524288, u"512 KB"_s},
                      SizeCase{1048576, u"1.0 MB"_s}, SizeCase{1048575, u"1024 KB"_s},
                      SizeCase{1, u"0 KB"_s}, SizeCase{1536, u"2 KB"_s}));

struct KeyCase {
    int key;
    bool autoRepeat;
    bool multiLine;
    bool hasConfirm;
    bool confirms;
};

class EnterToConfirm : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EnterToConfirm, Decision)
{
    const auto& c = GetParam();
    EXPECT_EQ(Common::confirmsOnKey(c.key, c.autoRepeat, c.multiLine, c.hasConfirm), c.confirms);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterToConfirm,
                         ::testing::Values(KeyCase{Qt::Key_Return, false, false, true, true},
                                           KeyCase{Qt::Key_Enter, false, false, true, true},
                                           KeyCase{Qt::Key_Return, true, false, true, false},
                                           KeyCase{Qt::Key_Return, false, true, true, false},
                                           KeyCase{Qt::Key_Return, false, false, false, false},
                                           KeyCase{Qt::Key_Space, false, false, true, false},
                                           KeyCase{Qt::Key_Escape, false, false, true, false}));

TEST(Common, IconNamesFallBackToTheFilledGlyph)
{
    EXPECT_EQ(Common::iconGlyph(u"dashboard_outlined"_s), u"dashboard"_s);
    EXPECT_EQ(Common::iconGlyph(u"people_outline"_s), u"people_outline"_s);
    EXPECT_EQ(Common::iconGlyph(u"timeline"_s), u"timeline"_s);
}

// The emoji a view draws as a picture: only one that opens the text and is
// followed by a space, with its variation selector, skin tone or joined parts.
TEST(Common, LeadingEmojiIsTheOpeningEmojiAndItsSpace)
{
    const std::pair<QString, int> cases[] = {
        {u"🏆 Platz 1"_s, 3},
        {u"⭐ Favorit"_s, 2},
        {u"⛔ Lena"_s, 2},
        {u"❤️ Herz"_s, 3},           // with its variation selector
        {u"👍🏽 Gut"_s, 5},           // with a skin tone
        {u"👩‍❤️‍👨 Paar"_s, 9},      // a joined sequence
        {u"🏆Platz"_s, 0},            // no space after it
        {u"🏆"_s, 0},
        {u"Platz 🏆 1"_s, 0},         // not at the start
        {u"· Punkt"_s, 0},
        {QString(), 0},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(Common::leadingEmojiLength(text), length) << text.toStdString();
}

} // namespace
} // namespace flirtdex
