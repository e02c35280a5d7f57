#include "controls/glyphs.h"

#include <gtest/gtest.h>

#include <utility>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

TEST(Glyphs, IconNamesFallBackToTheFilledGlyph)
{
    EXPECT_EQ(Glyphs::iconGlyph(u"dashboard_outlined"_s), u"dashboard"_s);
    EXPECT_EQ(Glyphs::iconGlyph(u"people_outline"_s), u"people_outline"_s);
    EXPECT_EQ(Glyphs::iconGlyph(u"timeline"_s), u"timeline"_s);
}

// The emoji a view draws as a picture: only one that opens the text and is
// followed by a space, with its variation selector, skin tone or joined parts.
TEST(Glyphs, LeadingEmojiIsTheOpeningEmojiAndItsSpace)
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
        EXPECT_EQ(Glyphs::leadingEmojiLength(text), length) << text.toStdString();
}

} // namespace
} // namespace flirtdex
