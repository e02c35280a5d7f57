#pragma once

#include <QString>

namespace flirtdex {

// Loads the icon font and the colour emoji font shipped in the program's
// assets folder, so the program looks the same on every machine. Returns false
// when one of them is missing or unreadable.
bool loadBundledFonts(const QString& assetsFolder);

} // namespace flirtdex
