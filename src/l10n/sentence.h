#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace flirtdex {

// A sentence the program composes around values: one translatable text with
// the placeholders "%1", "%2", … and the values that fill them. The
// translation takes the text whole, so the Italian places the values where
// its words want them.
struct Sentence {
    QString text;
    // Texts, or sentences of their own (as part()), which fill in turn.
    QVariantList values{};

    // The German sentence, filled.
    [[nodiscard]] QString german() const;
    // The sentence as a part of a line the view shows (see below).
    [[nodiscard]] QVariant part() const;
};

// The parts of a line that a view shows with Translated.line: each part is a
// fixed text, translated on its own, or a sentence given as the list [text,
// value1, …], translated as a whole before it is filled with its values,
// each translated too where the translation knows it.
[[nodiscard]] QVariant sentence(const QString& text, const QStringList& values);

// The German texts of sentences, in their order.
[[nodiscard]] QStringList germanTexts(const QList<Sentence>& sentences);

// The line its parts make, each text and each value first passed through
// translate (the German texts as they are when none is given), as the view
// shows it.
[[nodiscard]] QString filledLine(const QVariantList& parts,
                                 const std::function<QString(const QString&)>& translate = {});

} // namespace flirtdex
