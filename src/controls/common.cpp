#include "controls/common.h"

#include "data/analyses/analysis_text.h"

#include <QFont>
#include <QGuiApplication>
#include <QSet>
#include <QTextBoundaryFinder>

#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

QString Common::date(const QString& text)
{
    return datePart(text);
}

// The views and the analyses name a person by one rule, kept in the core.
QString Common::personLabel(const QVariantMap& person)
{
    return nameLabel(person.value(u"name"_s));
}

QString Common::personInitial(const QVariantMap& person)
{
    const QString label = personLabel(person);
    if (label == u"Ohne Namen"_s)
        return u"?"_s;
    // The first whole character as a reader sees it: an emoji is two UTF-16
    // units, a flag or a skin tone more, and half of one draws as "�".
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, label);
    const qsizetype end = graphemes.toNextBoundary();
    return label.first(end > 0 ? end : 1).toUpper();
}

QString Common::fileSize(const QVariant& bytes)
{
    if (!bytes.isValid() || bytes.isNull() || bytes.toLongLong() <= 0)
        return u"Größe wird vom Server nicht angegeben"_s;
    const qint64 count = bytes.toLongLong();
    if (count >= 1048576)
        return QString::number(static_cast<double>(count) / 1048576.0, 'f', 1) + u" MB"_s;
    return QString::number(std::llround(static_cast<double>(count) / 1024.0)) + u" KB"_s;
}

QString Common::textFamily()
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

int Common::leadingEmojiLength(const QString& text)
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

QString Common::iconGlyph(const QString& name)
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

bool Common::confirmsOnKey(int key, bool autoRepeat, bool focusInMultiLineEditor, bool hasConfirm)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    return !autoRepeat && !focusInMultiLineEditor && hasConfirm;
}

} // namespace flirtdex

namespace flirtdex {

bool Common::isMultiLineEditor(QObject* item)
{
    return item != nullptr && item->inherits("QQuickTextEdit");
}

} // namespace flirtdex
