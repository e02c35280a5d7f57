#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace flirtdex {

// The parts of a line that a view shows with Translated.line: each part is a
// fixed text, translated on its own, or a sentence with the placeholders
// "%1", "%2", … and their values, given as the list [text, value1, …] and
// translated as a whole before it is filled, so the translation places the
// values where its words want them.
[[nodiscard]] QVariant sentence(const QString& text, const QStringList& values);

// The line its parts make, each text first passed through translate (the
// German texts as they are when none is given).
[[nodiscard]] QString filledLine(const QVariantList& parts,
                                 const std::function<QString(const QString&)>& translate = {});

} // namespace flirtdex
