#pragma once

// The import of an old person list from a CSV file: reading it (any thread),
// then storing it in steps on the store's thread.

#include "data/app_database.h"

#include "data/backup/csv.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace flirtdex {

// A checked person list file: valid UTF-8 throughout, with a header that
// names the columns. Only the positions of the columns are kept; the rows are
// read again, a block at a time, while they are stored.
struct PersonListFile {
    QString path;
    qint64 size = 0;             // bytes, for the progress
    qsizetype nameColumn = -1;   // -1: the column is absent
    qsizetype aliasColumn = -1;
    qsizetype statusColumn = -1;
    qsizetype placeColumn = -1;
};

// Checks a person list (columns "name"/"alias", "status", "ort", in any order
// and letter case) in one pass of bounded memory. Touches no database and is
// safe on any thread. Throws StoreError for a file that cannot be read, text
// that is not UTF-8, or a list with neither a name nor an alias column.
[[nodiscard]] PersonListFile readPersonList(const QString& path);

class Utf8Blocks;

// Stores a person list in steps: one person per row unless an active person of
// that name exists or an earlier row had that name. Each step is one
// transaction, so a long list can be stored between frames. Rows stored before
// a failing row stay stored: on a full disk a failing step keeps as many of
// its rows as still fit, and the error names how many rows were imported. The
// change counter is raised once when persons were created: by the last step,
// or when the import ends early (fails, or is destroyed unfinished). Memory
// stays bounded at any file size: the file is read a block at a time and the
// names seen are kept in a temporary table of the connection.
class PersonListImport {
public:
    // Opens the file again and notes the names of the active persons. Throws StoreError.
    PersonListImport(AppDatabase& database, const PersonListFile& file);
    ~PersonListImport();
    PersonListImport(const PersonListImport&) = delete;
    PersonListImport& operator=(const PersonListImport&) = delete;

    // Stores up to count further rows in one transaction. Throws StoreError;
    // the import is then over. Refuses to go on in another world than the one
    // it began in (the demo switch or a restore came in between).
    void storeNext(qsizetype count);

    [[nodiscard]] bool finished() const { return _over || (_atEnd && _readyNext >= _ready.size()); }
    // Data rows handled so far.
    [[nodiscard]] qsizetype handled() const { return _handled; }
    // The part of the file read so far, 0 to 1.
    [[nodiscard]] double progress() const;
    [[nodiscard]] const AppDatabase::CsvImportResult& result() const { return _result; }

private:
    struct Person {
        QString name;
        QString status;
        QString place;
    };
    void end();
    // Reads blocks until a row is ready or the file has ended. Throws StoreError.
    void fill();
    [[nodiscard]] Person takePerson();
    // Stores rows of a failed step again in smaller transactions, as many as
    // fit, then throws the step's error naming the rows imported.
    [[noreturn]] void keepWhatFits(const StoreError& failure, const QList<QVariantList>& pending);
    void insertRows(const QList<QVariantList>& rows, qsizetype from, qsizetype count);

    AppDatabase& _database;
    bool _demo;  // the world the import began in
    PersonListFile _list;
    QFile _file;
    std::unique_ptr<Utf8Blocks> _blocks;
    csv::Parser _parser;
    QList<QStringList> _ready;  // rows of the last block read, not yet handled
    qsizetype _readyNext = 0;
    bool _headerSkipped = false;
    bool _atEnd = false;
    qsizetype _handled = 0;
    bool _over = false;
    QHash<QString, QVariant> _statusIds;
    AppDatabase::CsvImportResult _result;
};

} // namespace flirtdex
