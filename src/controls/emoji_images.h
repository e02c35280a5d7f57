#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace flirtdex {

// Colour emoji as pictures, drawn off the GUI thread and kept by the image
// cache, for the marks that lists show on many rows (medals, the favourite
// star). Laid out as text, a colour emoji is decoded again from the emoji
// font's PNG data for every text that shows it, about 0.2 ms each time on
// the GUI thread: the font engine does not keep colour glyphs.
//
// QML asks for "image://emoji/<side>/<text>": the text drawn centred in a
// square of side device pixels, about 1.25 times the type size it stands
// for. The Emoji control builds the address.
class EmojiImages : public QQuickImageProvider {
public:
    EmojiImages();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The text drawn in the emoji font, centred in a transparent square;
    // an empty picture for a side below 1 or above 512.
    [[nodiscard]] static QImage draw(const QString& text, int side);
};

} // namespace flirtdex
