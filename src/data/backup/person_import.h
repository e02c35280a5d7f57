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

// How a person list's bytes are text.
enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

// "UTF-8", "UTF-16" or "Windows-1252".
[[nodiscard]] QString encodingName(TextEncoding encoding);

// One data row of a person list as the import reads it.
struct PersonListRow {
    qint64 line = 0;  // where the row begins, from 1
    QString name;     // the name, or the alias when the name is empty
    QString status;
    QString place;
};

// A checked person list file: readable throughout in the encoding found, with
// a header that names the columns. Only the positions of the columns and the
// first rows are kept; the rows are read again, a block at a time, while they
// are stored.
struct PersonListFile {
    QString path;
    qint64 size = 0;             // bytes, for the progress
    TextEncoding encoding = TextEncoding::Utf8;
    qint64 encodingBytes = 0;    // the byte order mark's, skipped
    QChar delimiter = u',';
    qsizetype columns = 0;       // cells of the header
    qsizetype nameColumn = -1;   // -1: the column is absent
    qsizetype aliasColumn = -1;
    qsizetype statusColumn = -1;
    qsizetype placeColumn = -1;
    // Quotes whose stretch would run to the end of the file (positions in the
    // text), and the lines of their rows, which are skipped.
    QList<qint64> openQuotes;
    QList<qint64> openQuoteLines;
    qint64 dataRows = 0;
    QList<PersonListRow> preview;  // the first data rows
};

inline constexpr qsizetype personListPreviewRows = 5;

// Checks a person list (columns "name"/"alias", "status", "ort", in any order
// and letter case, separated by ",", ";" or tabs) in passes of bounded
// memory: UTF-8 with or without byte order mark, UTF-16 with a byte order
// mark or recognisable by its zero bytes, and otherwise Windows-1252. A quote
// that is never closed makes its row a skipped one instead of swallowing the
// rest of the file. Touches no database and is safe on any thread. Throws
// StoreError for a file that cannot be read, text that is not valid in its
// encoding, or a list with neither a name nor an alias column.
[[nodiscard]] PersonListFile readPersonList(const QString& path);

// The failure of an import that stopped part way: its message followed by
// how many persons were imported before ("… 12 Profile wurden bis dahin
// importiert.").
[[nodiscard]] StoreError importedSoFar(const StoreError& failure, qsizetype imported);

class TextBlocks;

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
    struct Person : PersonListRow {
        bool openQuote = false;  // the row holds a quote never closed
        bool longer = false;     // more cells than the header
    };
    void end();
    // Reads blocks until a row is ready or the file has ended. Throws StoreError.
    void fill();
    [[nodiscard]] Person takePerson();
    // Stores rows of a failed step again in smaller transactions, as many as
    // fit, then throws the step's error naming the rows imported.
    [[noreturn]] void keepWhatFits(const StoreError& failure, const QList<QVariantList>& pending);
    void insertRows(const QList<QVariantList>& rows, qsizetype from, qsizetype count);
    void note(qint64 line, const QString& reason, bool skipped);

    AppDatabase& _database;
    bool _demo;  // the world the import began in
    PersonListFile _list;
    QFile _file;
    std::unique_ptr<TextBlocks> _blocks;
    csv::Parser _parser;
    struct ReadyRow {
        QStringList cells;
        qint64 line = 0;
        bool openQuote = false;
    };
    QList<ReadyRow> _ready;  // rows of the last block read, not yet handled
    qsizetype _readyNext = 0;
    bool _headerSkipped = false;
    bool _atEnd = false;
    qsizetype _handled = 0;
    bool _over = false;
    QHash<QString, QVariant> _statusIds;
    AppDatabase::CsvImportResult _result;
};

} // namespace flirtdex
