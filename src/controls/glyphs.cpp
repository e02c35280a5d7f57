#include "controls/glyphs.h"

#include <QFont>
#include <QGuiApplication>
#include <QSet>

namespace flirtdex {

using namespace Qt::StringLiterals;

QString Glyphs::textFamily()
{
    return QGuiApplication::font().family();
}

namespace {

// Code points drawn as colour emoji: the pictographs, the symbols and
// dingbats, and the few arrows and stars in their own blocks (⭐).
bool isEmoji(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF)
           || (c >= 0x2300 && c <= 0x23FF);
}

} // namespace

int Glyphs::leadingEmojiLength(const QString& text)
{
    constexpr char32_t variation = 0xFE0F;
    constexpr char32_t joiner = 0x200D;
    qsizetype at = 0;
    // The code point at `at`, or 0 at the end; `width` is its UTF-16 length.
    const auto peek = [&text, &at](qsizetype& width) -> char32_t {
        width = 0;
        if (at >= text.size())
            return 0;
        const QChar first = text.at(at);
        if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            width = 2;
            return QChar::surrogateToUcs4(first, text.at(at + 1));
        }
        width = 1;
        return first.unicode();
    };
    qsizetype width = 0;
    if (!isEmoji(peek(width)))
        return 0;
    at += width;
    // Variation selectors, skin tones and joined sequences belong to it.
    for (char32_t next = peek(width); width > 0; next = peek(width)) {
        if (next == variation || (next >= 0x1F3FB && next <= 0x1F3FF)) {
            at += width;
        } else if (next == joiner) {
            at += width;
            if (!isEmoji(peek(width)))
                return 0;
            at += width;
        } else {
            break;
        }
    }
    if (at >= text.size() || text.at(at) != u' ')
        return 0;
    return static_cast<int>(at + 1);
}

QString Glyphs::iconGlyph(const QString& name)
{
    // Variants the filled font draws under their own name.
    static const QSet<QString> ownGlyphs{u"people_outline"_s, u"person_outline"_s, u"lock_outline"_s,
                                          u"error_outline"_s, u"info_outline"_s, u"help_outline"_s,
                                          u"star_outline"_s, u"favorite_outline"_s};
    if (ownGlyphs.contains(name))
        return name;
    for (const QString& suffix : {u"_outlined"_s, u"_outline"_s, u"_rounded"_s}) {
        if (name.endsWith(suffix))
            return name.chopped(suffix.size());
    }
    return name;
}

} // namespace flirtdex
