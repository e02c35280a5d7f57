#pragma once

#include "data/app_database.h"

#include <QString>
#include <QStringList>

namespace flirtdex::test {

// Every row of every table, as text, and every file below a folder with its
// bytes' hash: equal fingerprints mean nothing changed.
[[nodiscard]] QString databaseFingerprint(AppDatabase& database);
[[nodiscard]] QStringList folderFingerprint(const QString& folder);

} // namespace flirtdex::test
