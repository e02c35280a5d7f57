/*
 * Checks how stored values become display text: dates are cut, names become a label and an
 * initial, and byte counts become sizes. The functions under test are static and take their input
 * as arguments, so the cases share no state and may run in any order.
 */
#include "controls/formats.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// The text is cut, not parsed: 23 characters shrink to ten, while "2024-5-1" with its eight comes
// back unpadded.
TEST(Formats, DateIsTheFirstTenCharactersOfLongerTexts)
{
    EXPECT_EQ(Formats::date(u"2024-05-01T18:30:05.250"_s), u"2024-05-01"_s);
    EXPECT_EQ(Formats::date(u"2024-5-1"_s), u"2024-5-1"_s);
    EXPECT_EQ(Formats::date(u"2024-05-01"_s), u"2024-05-01"_s);
}

// The name is a QVariant so that a row can also hold a null value, which must give the same label
// as a blank one.
struct LabelCase {
    QVariant name;
    QString label;
    QString initial;
};

class PersonLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PersonLabel, LabelAndInitial)
{
    const QVariantMap person{{u"name"_s, GetParam().name}};
    EXPECT_EQ(Formats::personLabel(person), GetParam().label);
    EXPECT_EQ(Formats::personInitial(person), GetParam().initial);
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

// Here the map has no "name" key at all, unlike the null name in the table above.
TEST(Formats, LabelOfARowWithoutNameColumn)
{
    EXPECT_EQ(Formats::personLabel({}), u"Ohne Namen"_s);
}

struct SizeCase {
    QVariant bytes;
    QString text;
};

class FileSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileSize, Text)
{
    EXPECT_EQ(Formats::fileSize(GetParam().bytes), GetParam().text);
}

// Null, zero and negative counts share the text for an unknown size. From 1048576 bytes on the
// unit is MB with one decimal: 12884902 / 1048576 is about 12.29, shown as 12.3. Below that it is
// whole KB, rounded: 1536 / 1024 = 1.5 gives 2, and 1048575 gives 1024 KB instead of moving up to
// 1.0 MB.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileSize,
    ::testing::Values(SizeCase{QVariant(), u"Größe wird vom Server nicht angegeben"_s},
                      SizeCase{0, u"Größe wird vom Server nicht angegeben"_s},
                      SizeCase{-5, u"Größe wird vom Server nicht angegeben"_s},
                      SizeCase{12884902, u"12.3 MB"_s}, SizeCase{524288, u"512 KB"_s},
                      SizeCase{1048576, u"1.0 MB"_s}, SizeCase{1048575, u"1024 KB"_s},
                      SizeCase{1, u"0 KB"_s}, SizeCase{1536, u"2 KB"_s}));

} // namespace
} // namespace flirtdex
