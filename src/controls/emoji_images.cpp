#include "controls/emoji_images.h"

#include <QFont>
#include <QPainter>
#include <QUrl>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The emoji font travels with the program; naming it skips the search for a
// fallback that covers the text.
const QString emojiFamily = u"Noto Color Emoji"_s;
// An emoji glyph is about 1.2 times as wide and tall as its type size.
constexpr double sidePerTypeSize = 1.25;
constexpr int largestSide = 512;

} // namespace

EmojiImages::EmojiImages() : QQuickImageProvider(QQuickImageProvider::Image, ForceAsynchronousImageLoading) {}

QImage EmojiImages::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype slash = id.indexOf(u'/');
    bool ok = false;
    int side = slash > 0 ? id.first(slash).toInt(&ok) : 0;
    if (!ok)
        side = 0;
    if (requestedSize.isValid() && requestedSize.width() > 0)
        side = requestedSize.width();
    QImage image = draw(QUrl::fromPercentEncoding(id.sliced(slash + 1).toUtf8()), side);
    if (size)
        *size = image.size();
    return image;
}

QImage EmojiImages::draw(const QString& text, int side)
{
    if (side < 1 || side > largestSide || text.isEmpty())
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font(emojiFamily);
    font.setPixelSize(std::max(1, qRound(side / sidePerTypeSize)));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, text);
    return image;
}

} // namespace flirtdex
