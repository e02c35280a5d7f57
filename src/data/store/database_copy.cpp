// The copy of the database that an update with a schema change offers first.
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace flirtdex {

using namespace Qt::StringLiterals;

QString AppDatabase::copyDatabaseToDesktop()
{
    // Committed changes may still sit in the write-ahead log, and only the main file is copied
    // below, so the log is written back first.
    sql::exec(db(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QString source = databasePath();
    if (!QFileInfo::exists(source))
        throw StoreError(u"Die lokale Datenbank wurde nicht gefunden."_s);
    QString folder = platform::desktopFolder();
    if (folder.isEmpty())
        folder = QDir::currentPath();
    if (!QDir().mkpath(folder))
        throw FileSystemError(u"Der Ordner „"_s + folder + u"“ konnte nicht angelegt werden."_s);
    QString stamp = nowText();
    // Windows allows no colons in file names. A time such as 18:30:05.250 becomes 18-30-05-250,
    // which leaves the dot before the suffix as the only one in the name.
    stamp.replace(u':', u'-').replace(u'.', u'-');
    const QString target = platform::joinPath(folder, u"Kavalor_Flirtdex_vor_Update_"_s + stamp + u".sqlite"_s);
    // QFile::copy refuses to overwrite, so a file of the same name has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw FileSystemError(u"Die Datei „"_s + target + u"“ konnte nicht ersetzt werden."_s);
    if (!QFile::copy(source, target))
        throw FileSystemError(u"Die Datenbank konnte nicht nach „"_s + target + u"“ kopiert werden."_s);
    return target;
}

} // namespace flirtdex
