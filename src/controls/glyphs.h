#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// What a text is drawn with: the glyph of an icon, the family of plain text,
// and the colour emoji a text opens with. Reached from QML as the singleton
// Glyphs.
class Glyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The glyph name in the icon font for a Material icon name; the font has
    // the filled set, so "_outlined" and "_outline" variants fall back to it
    // when the font has no glyph of their own.
    Q_INVOKABLE static QString iconGlyph(const QString& name);
    // The application font's family: what a plain text shows, and what the
    // window gives its controls, so that both look alike.
    Q_INVOKABLE static QString textFamily();

    // The length (UTF-16 units) of a colour emoji that opens the text and
    // the space after it ("🏆 Platz 1": 3), or 0 when the text opens with
    // anything else. A view draws that emoji as a picture (Emoji): laid out
    // as a glyph, it makes the text look up the emoji font for every new type
    // size and weight, which costs milliseconds.
    Q_INVOKABLE static int leadingEmojiLength(const QString& text);
};

} // namespace flirtdex
