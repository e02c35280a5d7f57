#pragma once

// The import of an old person list from a CSV file: reading it (any thread),
// then storing it in steps on the store's thread.

#include "data/app_database.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

namespace flirtdex {

// One data row of a person list: its name (the alias when the name is blank),
// status and place, trimmed.
struct CsvPerson {
    QString name;
    QString status;
    QString place;
};

// Reads a person list (columns "name"/"alias", "status", "ort", in any order
// and letter case). Touches no database and is safe on any thread. Throws
// StoreError for a file that cannot be read, text that is not UTF-8, or a list
// with neither a name nor an alias column.
[[nodiscard]] QList<CsvPerson> readPersonList(const QString& path);

// Stores a read person list in steps: one person per row unless an active
// person of that name exists or an earlier row had that name. Each step is one
// transaction, so a long list can be stored between frames. Rows stored before
// a failing row stay stored. The change counter is raised once when persons
// were created: by the last step, or when the import ends early (fails, or is
// destroyed unfinished).
class PersonListImport {
public:
    // Reads the names of the active persons. Throws StoreError.
    PersonListImport(AppDatabase& database, QList<CsvPerson> rows);
    ~PersonListImport();
    PersonListImport(const PersonListImport&) = delete;
    PersonListImport& operator=(const PersonListImport&) = delete;

    // Stores up to count further rows in one transaction. Throws StoreError;
    // the import is then over. Refuses to go on in another world than the one
    // it began in (the demo switch or a restore came in between).
    void storeNext(qsizetype count);

    [[nodiscard]] bool finished() const { return _over || _next >= _rows.size(); }
    [[nodiscard]] qsizetype handled() const { return _next; }
    [[nodiscard]] qsizetype total() const { return _rows.size(); }
    [[nodiscard]] const AppDatabase::CsvImportResult& result() const { return _result; }

private:
    void end();

    AppDatabase& _database;
    bool _demo;  // the world the import began in
    QList<CsvPerson> _rows;
    qsizetype _next = 0;
    bool _over = false;
    // Names as the database compares them ("lower(name)=lower(?)"), kept up
    // to date while importing so each row is checked without a table scan.
    QSet<QString> _activeNames;
    QHash<QString, QVariant> _statusIds;
    AppDatabase::CsvImportResult _result;
};

} // namespace flirtdex
