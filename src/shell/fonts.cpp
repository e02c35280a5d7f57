/*
 * Registers the bundled font files with Qt's application font database.
 */
#include "shell/fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace flirtdex {

using namespace Qt::StringLiterals;

bool loadBundledFonts(const QString& assetsFolder)
{
    const QDir fonts(QDir(assetsFolder).filePath(u"fonts"_s));
    bool all = true;
    // The load stands before "&& all", so one failed font does not skip the next.
    for (const QString& file : {u"MaterialIcons-Regular.ttf"_s, u"NotoColorEmoji.ttf"_s})
        all = QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0 && all;
    return all;
}

} // namespace flirtdex
