#pragma once

#include <QString>

struct sqlite3;

namespace flirtdex::test {

// Writes a database file the way an earlier version of the program left it at
// the given user version (1 to 12), or the current tables under a newer user
// version (14 and above). Returns the open handle's file path.
void writeHistoricalDatabase(const QString& path, int version);

// Opens a file directly with SQLite for inspection; the caller closes it.
[[nodiscard]] sqlite3* openRaw(const QString& path);

[[nodiscard]] int userVersion(const QString& path);
[[nodiscard]] bool hasTable(sqlite3* db, const QString& name);
[[nodiscard]] bool hasColumn(sqlite3* db, const QString& table, const QString& column);

} // namespace flirtdex::test
