#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// Small formatting rules every screen shares, and the decision of the dialog
// scope whether a key confirms. Reached from QML as the singleton Common.
class Common : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The date part of a timestamp: the first 10 characters, or the text
    // unchanged when it is shorter.
    Q_INVOKABLE static QString date(const QString& text);
    // The person's name trimmed, or "Ohne Namen" when it is missing or blank.
    Q_INVOKABLE static QString personLabel(const QVariantMap& person);
    // "?" for a person without a name, else its first character (grapheme:
    // an emoji with its modifiers, a letter with its accents) upper-cased.
    Q_INVOKABLE static QString personInitial(const QVariantMap& person);
    // Download sizes: "… MB" with one decimal from 1 MiB on, "… KB" rounded
    // below, and a sentence when the size is unknown (absent, 0 or negative).
    Q_INVOKABLE static QString fileSize(const QVariant& bytes);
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

    // Enter-to-confirm: only a key-down of Enter or keypad Enter (no auto
    // repeat) outside a multi-line editor, and only with a confirm action.
    Q_INVOKABLE static bool confirmsOnKey(int key, bool autoRepeat, bool focusInMultiLineEditor, bool hasConfirm);
    // True for a text editor that takes more than one line (TextEdit, TextArea).
    Q_INVOKABLE static bool isMultiLineEditor(QObject* item);
};

} // namespace flirtdex
