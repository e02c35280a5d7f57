// Emoji drawn as pictures: the colour glyph fills the middle of its square,
// and the address QML builds reaches the same picture.
#include "controls/emoji_images.h"

#include <QColor>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

struct Coverage {
    int opaque = 0;
    int coloured = 0;
};

Coverage coverage(const QImage& image)
{
    Coverage found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() < 200)
                continue;
            ++found.opaque;
            if (colour.hsvSaturation() > 100)
                ++found.coloured;
        }
    }
    return found;
}

TEST(EmojiImages, DrawsTheColourGlyphInItsSquare)
{
    const QImage medal = EmojiImages::draw(u"🥇"_s, 48);
    ASSERT_EQ(medal.size(), QSize(48, 48));
    const Coverage found = coverage(medal);
    // A gold medal: a good part of the square in strong colour, not an empty
    // box or a grey outline from a font without colour glyphs.
    EXPECT_GT(found.opaque, 48 * 48 / 8);
    EXPECT_GT(found.coloured, found.opaque / 2);
    // The glyph stands in the middle: the corners stay clear.
    for (const QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47)})
        EXPECT_EQ(medal.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
}

TEST(EmojiImages, RefusesSidesItCannotDraw)
{
    for (const int side : {0, -5, 513})
        EXPECT_TRUE(EmojiImages::draw(u"⭐"_s, side).isNull()) << side;
    EXPECT_TRUE(EmojiImages::draw(QString(), 24).isNull());
    EXPECT_FALSE(EmojiImages::draw(u"⭐"_s, 512).isNull());
}

TEST(EmojiImages, TheAddressNamesSideAndText)
{
    EmojiImages images;
    QSize size;
    // QML encodes the text; the side comes first.
    const QImage star = images.requestImage(u"30/%E2%AD%90"_s, &size, QSize());
    EXPECT_EQ(size, QSize(30, 30));
    EXPECT_EQ(star, EmojiImages::draw(u"⭐"_s, 30));
    // An address without a side gives no picture rather than a guess.
    EXPECT_TRUE(images.requestImage(u"x/%E2%AD%90"_s, &size, QSize()).isNull());
    EXPECT_TRUE(size.isEmpty());
}

} // namespace
} // namespace flirtdex
