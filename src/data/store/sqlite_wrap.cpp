/*
 * Wraps SQLite's C interface so that failures become StoreError exceptions and columns become Qt
 * values. A Statement is prepared in its constructor, then bound, stepped and read, and must be
 * reset before it is bound again. Reading a whole result works out the column layout once and
 * shares one header, and repeated texts, among its rows. A Transaction begins in its constructor
 * and rolls back in its destructor unless the commit succeeded. The remaining functions run SQL
 * directly, register the search's folding function and prepare names for SQL text.
 */
#include "data/store/sqlite_wrap.h"

#include "l10n/name_order.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flirtdex::sql {

using namespace Qt::StringLiterals;

namespace {

// SQLite words its failures in English. Those of the disk and the file reach
// the user as they are, so they get a German sentence; the others (a broken
// rule of the schema) keep what SQLite found. Empty for those.
QString diskFailureText(int code)
{
    // An extended code carries its primary code in the low byte: SQLITE_IOERR_READ is 266, and 266
    // & 0xFF is 10, SQLITE_IOERR. One case thus covers all variants of a failure.
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return u"Auf dem Datenträger ist kein Platz mehr: Die Datenbank konnte nicht geschrieben werden."_s;
    case SQLITE_IOERR:
        return u"Die Datenbankdatei konnte nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler)."_s;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"Die Datenbankdatei ist beschädigt."_s;
    case SQLITE_READONLY:
        return u"Die Datenbankdatei ist schreibgeschützt."_s;
    case SQLITE_CANTOPEN:
        return u"Die Datenbankdatei konnte nicht geöffnet werden."_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Die Datenbank wird gerade von einem anderen Programm benutzt."_s;
    case SQLITE_NOMEM:
        return u"Für die Datenbank reicht der Arbeitsspeicher nicht aus."_s;
    default:
        return {};
    }
}

// Throws the failure with the result code: the German sentence where there is
// one, with SQLite's own words as the detail; otherwise SQLite's words.
[[noreturn]] void raise(int code, const QString& own)
{
    const QString german = diskFailureText(code);
    if (german.isEmpty())
        throw StoreError(own);
    throw StoreError(german, own);
}

} // namespace

void fail(sqlite3* db)
{
    raise(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

Statement::Statement(sqlite3* db, const QString& text) : _db(db) { prepare(text.toUtf8()); }

Statement::Statement(sqlite3* db, const char* text) : _db(db) { prepare(QByteArray(text)); }

void Statement::prepare(const QByteArray& text)
{
    // The null last argument drops whatever follows the first statement in the text. Several
    // statements at once need exec.
    if (sqlite3_prepare_v2(_db, text.constData(), int(text.size()), &_stmt, nullptr) != SQLITE_OK) {
        // The destructor doesn't run for an object whose constructor throws, so the cleanup has to
        // happen here. Finalising a null statement does nothing.
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
        fail(_db);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(_stmt);
}

Statement& Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::ULongLong:
        case QMetaType::ULong:
        case QMetaType::UShort:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy at once. It is needed because bytes
            // is gone at the end of this block, before the statement is stepped.
            rc = sqlite3_bind_blob64(_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Every other type goes in as its text form. A QString that is itself null still arrives
        // as empty text, since the variant around it isn't null; an invalid QVariant is the way to
        // bind NULL.
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(_db);
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    // SQLite counts parameters from 1, the list from 0. More values than placeholders fail in
    // bind; placeholders beyond the list keep what they had, NULL on a new statement.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's own error text is the useful one; reset keeps it.
    const QString own = QString::fromUtf8(sqlite3_errmsg(_db));
    // Ends the failed execution, so the statement holds no locks while the exception travels up.
    sqlite3_reset(_stmt);
    raise(rc, own);
}

void Statement::run()
{
    // A statement that returns rows needs one step for each of them; one without rows is finished
    // after the first.
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(_stmt);
    // sqlite3_reset keeps the bound values. Clearing them makes a parameter that isn't bound again
    // NULL instead of the previous round's value.
    sqlite3_clear_bindings(_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(_stmt); }

QString Statement::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(_stmt, index));
}

QVariant Statement::value(int index) const
{
    switch (sqlite3_column_type(_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(_stmt, index));
    case SQLITE_TEXT: {
        // The text is fetched before its length, because fetching may convert the value and the
        // length must be that of the UTF-8 form. The pointer lasts only until the next step, so
        // the QString takes a copy.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(_stmt, index)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(_stmt, index));
        return QVariant(QByteArray(data, sqlite3_column_bytes(_stmt, index)));
    }
    default:
        // NULL becomes an invalid QVariant, which bind turns back into NULL.
        return {};
    }
}

// NULL reads as 0; isNull tells the two apart.
qint64 Statement::int64(int index) const { return sqlite3_column_int64(_stmt, index); }

QString Statement::text(int index) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
    // NULL gives a null QString, while a stored empty text gives one that is empty but not null.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(_stmt, index)) : QString();
}

QByteArrayView Statement::utf8(int index) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
    return data ? QByteArrayView(data, sqlite3_column_bytes(_stmt, index)) : QByteArrayView();
}

bool Statement::isNull(int index) const { return sqlite3_column_type(_stmt, index) == SQLITE_NULL; }

Statement::Layout Statement::layout() const
{
    // Ascending names; a name given twice keeps its last column, as it would
    // when inserted into a map one column after the other.
    const int count = columnCount();
    QList<std::pair<QString, int>> columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns.append({columnName(i), i});
    // The sort must be stable so that equal names stay in column order. The columns id, name, id
    // become id(0), id(2), name(1); the loop below skips each entry followed by its own name,
    // leaving the names id, name and the columns 2, 1.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Layout result;
    QStringList names;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i + 1 < columns.size() && columns.at(i + 1).first == columns.at(i).first)
            continue;
        names.append(columns.at(i).first);
        result.columns.append(columns.at(i).second);
    }
    result.header = Row::HeaderPointer(new Row::Header(std::move(names)));
    return result;
}

Row Statement::rowWith(const Layout& layout) const
{
    QList<QVariant> values;
    values.reserve(layout.columns.size());
    for (const int column : layout.columns)
        values.append(value(column));
    return Row(layout.header, std::move(values));
}

// The texts of a column that repeat down a long result (an entry's type, its
// tags, its person's name) are kept once and shared by every row: 400,000
// entries held their type's name 400,000 times. A column whose first texts
// are mostly different (ids, times, descriptions) is left alone.
class Statement::RepeatedTexts {
public:
    explicit RepeatedTexts(int columns)
        : _columns(std::size_t(std::max(columns, 0)))
    {
    }

    [[nodiscard]] QVariant text(int column, std::string_view utf8)
    {
        Column& seen = _columns.at(std::size_t(column));
        if (seen.mixed)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        // The transparent hash lets the lookup use the bytes as they are, so a hit builds neither
        // a std::string nor a QString. The QString returned shares its data with the stored one.
        if (const auto found = seen.texts.find(utf8); found != seen.texts.end())
            return found->second;
        const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        seen.texts.emplace(std::string(utf8), text);
        if (++seen.added == trial && seen.texts.size() > trial / 2) {
            seen.mixed = true;
            // Frees the stored texts. Rows that already hold one keep their share of its data.
            seen.texts = {};
        }
        return text;
    }

private:
    static constexpr std::size_t trial = 256;  // texts read before a column is judged
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Column {
        std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts;
        std::size_t added = 0;  // texts read, counted up to the trial
        bool mixed = false;
    };
    std::vector<Column> _columns;
};

Row Statement::rowWith(const Layout& layout, RepeatedTexts& texts) const
{
    QList<QVariant> values;
    values.reserve(layout.columns.size());
    for (const int column : layout.columns) {
        if (sqlite3_column_type(_stmt, column) == SQLITE_TEXT) {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
            values.append(texts.text(column, std::string_view(data, std::size_t(sqlite3_column_bytes(_stmt, column)))));
        } else {
            values.append(value(column));
        }
    }
    return Row(layout.header, std::move(values));
}

Row Statement::row() const
{
    // Works out the layout anew on every call, so for a whole result rows() is cheaper.
    return rowWith(layout());
}

Rows Statement::rows()
{
    Rows result;
    // Steps before reading, so a row the caller has already stepped to is not in the list.
    if (!step())
        return result;
    // One header for every row of the result.
    const Layout shared = layout();
    RepeatedTexts texts(columnCount());
    do {
        result.append(rowWith(shared, texts));
    } while (step());
    return result;
}

void exec(sqlite3* db, const char* text)
{
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db, text, nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString own = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite allocated the message, so SQLite must free it, after the copy into own and before
        // raise leaves by exception.
        sqlite3_free(error);
        raise(rc, own);
    }
}

void exec(sqlite3* db, const QString& text)
{
    exec(db, text.toUtf8().constData());
}

qint64 scalarInt(sqlite3* db, const char* text, const QVariantList& values)
{
    Statement statement(db, text);
    statement.bindAll(values);
    // No row and a NULL both give 0.
    return statement.step() ? statement.int64(0) : 0;
}

int changedRows(sqlite3* db) { return sqlite3_changes(db); }

namespace {

// fold(text): the text as the search compares it; NULL stays NULL.
void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QByteArray folded =
        l10n::foldedForSearch(QString::fromUtf8(text, sqlite3_value_bytes(arguments[0]))).toUtf8();
    // folded ends with this call, so SQLite has to copy the result.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

void addProgramFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC promises the same result for the same text, which SQLite requires of
    // functions used in an index. SQLITE_INNOCUOUS permits the function in triggers and views even
    // when the schema isn't trusted.
    if (sqlite3_create_function(db, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                foldFunction, nullptr, nullptr)
        != SQLITE_OK)
        fail(db);
}

QString lower(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // A is 65 and a is 97, hence the 32. Ä stays as it is, so the result matches what SQLite's
        // built-in lower() yields.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    // A quote inside the name is doubled, so a"b becomes "a""b" and can't end the identifier
    // early.
    escaped.replace(u'"', u"\"\""_s);
    return u'"' + escaped + u'"';
}

Transaction::Transaction(sqlite3* db, Kind kind) : _db(db)
{
    switch (kind) {
    // Deferred takes no lock until the first access, Immediate claims the right to write at once,
    // and Exclusive also keeps out readers, except in WAL mode.
    case Kind::Deferred: exec(_db, "BEGIN"); break;
    case Kind::Immediate: exec(_db, "BEGIN IMMEDIATE"); break;
    case Kind::Exclusive: exec(_db, "BEGIN EXCLUSIVE"); break;
    }
    _open = true;
}

Transaction::~Transaction()
{
    // Calls SQLite directly and ignores the result: the destructor may run while an exception is
    // under way, and a second one thrown here would end the program.
    if (_open)
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    exec(_db, "COMMIT");
    // Reached only if COMMIT succeeded. If it throws, for instance because the database is busy,
    // _open stays true and the destructor rolls back.
    _open = false;
}

} // namespace flirtdex::sql
