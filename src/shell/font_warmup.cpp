#include "shell/font_warmup.h"

#include <QElapsedTimer>
#include <QTextLayout>
#include <QTimer>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Latin letters with German accents, digits and the signs the pages write
// (dash, ellipsis, star, arrow): each may need its own engine or fallback.
const QString sample = u"Ag äöü ß 0123 – … ★ →"_s;
// The longest a slice runs before the event loop gets its turn: the start-up
// screen's frames go on between the slices.
constexpr qint64 sliceNs = 3'000'000;

} // namespace

FontWarmup::FontWarmup(QObject* parent) : QObject(parent) {}

void FontWarmup::setTextFont(const QFont& font)
{
    if (font == _textFont)
        return;
    _textFont = font;
    emit textFontChanged();
}

void FontWarmup::setIconFont(const QFont& font)
{
    if (font == _iconFont)
        return;
    _iconFont = font;
    emit iconFontChanged();
}

std::vector<QFont> FontWarmup::fonts() const
{
    std::vector<QFont> all;
    all.reserve(textSizes.size() * weights.size() + iconSizes.size());
    for (const int size : textSizes) {
        for (const QFont::Weight weight : weights) {
            QFont font = _textFont;
            font.setPixelSize(size);
            font.setWeight(weight);
            all.push_back(font);
        }
    }
    for (const int size : iconSizes) {
        QFont font = _iconFont;
        font.setPixelSize(size);
        all.push_back(font);
    }
    return all;
}

QString FontWarmup::glyphSample()
{
    return u"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz ÄÖÜäöüß 0123456789 .,:;!?–…·/%()+-★✦→"_s;
}

void FontWarmup::start()
{
    if (_started)
        return;
    _started = true;
    QTimer::singleShot(0, this, &FontWarmup::loadSlice);
}

void FontWarmup::loadSlice()
{
    QElapsedTimer slice;
    slice.start();
    // Taken at the first slice: the fonts given from QML are resolved by then.
    if (_fonts.empty())
        _fonts = fonts();
    while (_next < _fonts.size() && slice.nsecsElapsed() < sliceNs) {
        // Laying out one line loads the engines of the scripts in the sample
        // and shapes it, as a page's text does; the font keeps them.
        QTextLayout layout(sample, _fonts[_next]);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        ++_next;
    }
    if (_next < _fonts.size())
        QTimer::singleShot(0, this, &FontWarmup::loadSlice);
    else
        emit doneChanged();
}

} // namespace flirtdex
