/*
 * Turns a database or a folder tree into text that can be compared before and after an action.
 * Both functions sort their entries, so the order in which rows or files are read makes no
 * difference.
 */
#include "support/fingerprint.h"

#include "data/backup/zip_archive.h"
#include "data/store/schema_catalog.h"
#include "data/store/settings_keys.h"

#include <QDirIterator>
#include <QFile>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

QString databaseFingerprint(AppDatabase& database)
{
    QString text;
    for (const schema::Table& table : schema::tables()) {
        QStringList rows;
        for (const Row& row : database.table(table.name)) {
            // The media swap's token is bookkeeping: where a failing disk kept
            // a finished restore from deleting it, the next opening does.
            if (table.name == u"settings" && row.value(u"key"_s) == keys::mediaSwapToken)
                continue;
            QStringList cells;
            // An invalid value is written as NULL, so "a=NULL" stays different from the "a=" of an
            // empty text.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + u'=' + (it.value().isValid() ? it.value().toString() : u"NULL"_s);
            rows << cells.join(u'|');
        }
        rows.sort();
        text += table.name + u":\n"_s + rows.join(u'\n') + u'\n';
    }
    return text;
}

QStringList folderFingerprint(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A directory does not open as a file and gets the word instead, so empty folders count
        // too.
        const QString hash = file.open(QIODevice::ReadOnly) ? zipfile::Sha256::of(file.readAll()) : u"folder"_s;
        // Paths are relative: "/tmp/a/b.txt" below "/tmp/a" becomes "/b.txt", so copies in
        // different places compare equal.
        files << path.mid(folder.size()) + u' ' + hash;
    }
    files.sort();
    return files;
}

} // namespace flirtdex::test
