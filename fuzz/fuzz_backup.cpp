// The backup reader: any file, inspected as the backup screen and the command
// line inspect a backup before a restore, through every check of the file.
// Nothing is written but the input file itself.
#include "data/app_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static flirtdex::AppDatabase database(folder.path());
    static const QString path = folder.path() + QStringLiteral("/input.kfxbackup");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        (void)database.inspectBackup(path);
    } catch (const flirtdex::StoreError&) {
    }
    return 0;
}
