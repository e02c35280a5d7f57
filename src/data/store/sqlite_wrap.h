#pragma once

#include "data/store/store_types.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace flirtdex::sql {

// Throws a StoreError for the connection's current error: a German sentence for
// the failures of the disk and the file, with SQLite's own text as the detail;
// SQLite's own text otherwise.
[[noreturn]] void fail(sqlite3* db);

// A prepared statement that is always finalised. Values are bound, never
// spliced into the text.
class Statement {
public:
    Statement(sqlite3* db, const QString& text);
    Statement(sqlite3* db, const char* text);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds by 1-based position. An invalid or null QVariant binds NULL.
    Statement& bind(int index, const QVariant& value);
    Statement& bind(int index, const QString& value) { return bind(index, QVariant(value)); }
    Statement& bindAll(const QVariantList& values);

    // Advances one row; true while a row is available. Throws on failure.
    bool step();
    // Runs to completion, ignoring rows.
    void run();
    void reset();

    [[nodiscard]] int columnCount() const;
    [[nodiscard]] QString columnName(int index) const;
    [[nodiscard]] QVariant value(int index) const;
    [[nodiscard]] qint64 int64(int index) const;
    [[nodiscard]] QString text(int index) const;
    // The column's text as UTF-8 bytes without a copy; valid until the next
    // step or reset.
    [[nodiscard]] QByteArrayView utf8(int index) const;
    [[nodiscard]] bool isNull(int index) const;
    [[nodiscard]] Row row() const;

    // Every remaining row as a list, in query order.
    [[nodiscard]] Rows rows();

private:
    // The shared header of the result's rows and, per name, its column.
    struct Layout {
        Row::HeaderPointer header;
        QList<int> columns;
    };
    class RepeatedTexts;
    [[nodiscard]] Layout layout() const;
    [[nodiscard]] Row rowWith(const Layout& layout) const;
    [[nodiscard]] Row rowWith(const Layout& layout, RepeatedTexts& texts) const;
    void prepare(const QByteArray& text);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
};

// Runs one or more statements without parameters.
void exec(sqlite3* db, const char* text);
void exec(sqlite3* db, const QString& text);

// Runs a query and returns the first column of its first row as an integer.
[[nodiscard]] qint64 scalarInt(sqlite3* db, const char* text, const QVariantList& values = {});

// Adds the program's own SQL functions to a connection: fold(text), the text
// case-folded and without accents (l10n::foldedForSearch), which the search
// compares. Every connection the store opens has them.
void addProgramFunctions(sqlite3* db);

// Number of rows the last statement changed.
[[nodiscard]] int changedRows(sqlite3* db);

// Double-quotes an identifier for SQL. Only for names from the program's own
// schema lists; outside input never becomes an identifier.
[[nodiscard]] QString quoted(const QString& identifier);

// The text as the database's lower() gives it: only A to Z are folded.
[[nodiscard]] QString lower(const QString& text);

// A transaction that rolls back unless it was committed.
class Transaction {
public:
    enum class Kind { Deferred, Immediate, Exclusive };
    explicit Transaction(sqlite3* db, Kind kind = Kind::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    sqlite3* _db;
    bool _open = false;
};

} // namespace flirtdex::sql
