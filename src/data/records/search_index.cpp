// The full-text index over every text of the journal and the search that
// reads it.
#include "data/records/search_index.h"

#include "data/app_database.h"
#include "data/records/record_queries.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "l10n/name_order.h"

#include <array>

#include <sqlite3.h>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace search {

namespace {

// The indexed texts, by kind of record: one index row per record, its texts
// in the columns t1 to t3 and their German spelling without umlauts in a1 to
// a3. The row's rowid is the record's rowid times 8 plus its kind, so a
// trigger finds a record's row through the rowid alone. The order of the
// kinds and columns is the file format of the index.
struct Source {
    const char* table;
    std::array<const char*, 3> columns;  // nullptr after the last
};

constexpr std::array<Source, 6> sources{{
    {"persons", {"name", "location", "notes"}},
    {"events", {"title", "description", nullptr}},
    {"flirtdex_entries", {"title", "description", nullptr}},
    {"personal_insiders", {"title", "content", nullptr}},
    {"negative_events", {"title", "content", nullptr}},
    {"interview_answers", {"answer", nullptr, nullptr}},
}};

// The second set of columns holds a text's German spelling without umlauts
// (only where it differs), so "Aerger" finds "Ärger" as "Arger" does through
// the first one, whose accents the tokenizer removes. Written in SQL so that
// the triggers work on every connection, the program's own or not.
QString transcribedSql(const QString& value)
{
    QString sql = value;
    for (const auto& [from, to] : {std::pair{u"ä", u"ae"}, {u"ö", u"oe"}, {u"ü", u"ue"}, {u"Ä", u"Ae"},
                                   {u"Ö", u"Oe"}, {u"Ü", u"Ue"}, {u"ß", u"ss"}})
        sql = u"replace("_s + sql + u",'"_s + QStringView(from) + u"','"_s + QStringView(to) + u"')"_s;
    return u"nullif("_s + sql + u',' + value + u')';
}

// The statement that adds the index rows of a record (row "new.") or, with
// row empty, of every record of the table.
QString insertRow(const Source& source, int kind, const QString& row)
{
    QStringList texts;
    QStringList transcriptions;
    QStringList present;
    for (const char* column : source.columns) {
        if (!column) {
            texts << u"NULL"_s;
            transcriptions << u"NULL"_s;
            continue;
        }
        const QString value = row + QString::fromLatin1(column);
        texts << value;
        transcriptions << transcribedSql(value);
        present << u"trim(coalesce("_s + value + u",''))<>''"_s;
    }
    const QString from = row.isEmpty() ? u" FROM "_s + QString::fromLatin1(source.table) : QString();
    return u"INSERT INTO search_index(rowid,t1,t2,t3,a1,a2,a3) SELECT "_s + row + u"rowid*8+"_s
           + QString::number(kind) + u',' + texts.join(u',') + u',' + transcriptions.join(u',') + from
           + u" WHERE "_s + present.join(u" OR "_s) + u';';
}

QString removeRow(int kind, const char* which)
{
    return u"DELETE FROM search_index WHERE rowid="_s + QString::fromLatin1(which) + u".rowid*8+"_s
           + QString::number(kind) + u';';
}

void createTriggers(sqlite3* handle)
{
    for (int kind = 0; kind < int(sources.size()); ++kind) {
        const Source& source = sources.at(kind);
        const QString table = QString::fromLatin1(source.table);
        QStringList columns;
        for (const char* column : source.columns) {
            if (column)
                columns << QString::fromLatin1(column);
        }
        // A row that takes the rowid of one whose index row is still there
        // (written by a connection without recursive triggers, whose REPLACE
        // fires no deletion trigger) replaces it.
        sql::exec(handle, u"CREATE TRIGGER IF NOT EXISTS search_index_"_s + table + u"_insert AFTER INSERT ON "_s
                              + table + u" BEGIN "_s + removeRow(kind, "new") + insertRow(source, kind, u"new."_s)
                              + u" END"_s);
        sql::exec(handle, u"CREATE TRIGGER IF NOT EXISTS search_index_"_s + table + u"_update AFTER UPDATE OF "_s
                              + columns.join(u',') + u" ON "_s + table + u" BEGIN "_s + removeRow(kind, "old")
                              + removeRow(kind, "new") + insertRow(source, kind, u"new."_s) + u" END"_s);
        sql::exec(handle, u"CREATE TRIGGER IF NOT EXISTS search_index_"_s + table + u"_delete AFTER DELETE ON "_s
                              + table + u" BEGIN "_s + removeRow(kind, "old") + u" END"_s);
    }
}

// The first letter of a word as both foldings begin it ("Ä" and "ä": "a";
// "ß", which the German spelling writes "ss": "s").
QChar initial(QChar c)
{
    if (c == u'ß')
        return u's';
    const QString decomposed = c.unicode() < 0x80 ? QString(c) : QString(c).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? c : decomposed.at(0).toLower();
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

bool hasIndex(sqlite3* handle)
{
    return sql::scalarInt(handle, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='search_index'") > 0;
}

void createIndex(sqlite3* handle)
{
    sql::Transaction transaction(handle);
    if (!hasIndex(handle)) {
        // remove_diacritics 2 also removes the accents of letters composed of
        // several code points; the prefix indexes answer the first letters
        // typed without reading every word of the index.
        sql::exec(handle, "CREATE VIRTUAL TABLE search_index USING fts5(t1, t2, t3, a1, a2, a3, "
                          "tokenize='unicode61 remove_diacritics 2', prefix='1 2 3')");
        for (int kind = 0; kind < int(sources.size()); ++kind)
            sql::exec(handle, insertRow(sources.at(kind), kind, QString()));
    }
    createTriggers(handle);
    transaction.commit();
}

QStringList words(const QString& text)
{
    QStringList result;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && isWordChar(text.at(i));
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            result << text.mid(start, i - start);
            start = -1;
        }
    }
    return result;
}

QString matchQuery(const QStringList& searchWords)
{
    QStringList terms;
    for (const QString& word : searchWords)
        terms << u'"' + word + u"\"*"_s;  // a word has no quote to escape
    return terms.join(u' ');
}

QString folded(const QString& word)
{
    if (std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return word.toLower();
    const QString decomposed = word.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            result += c;
    }
    return result.toLower();
}

QString transcribed(const QString& word)
{
    QString text = word.toLower();
    text.replace(u"ä"_s, u"ae"_s).replace(u"ö"_s, u"oe"_s).replace(u"ü"_s, u"ue"_s).replace(u"ß"_s, u"ss"_s);
    return folded(text);
}

QList<Mark> marks(const QString& text, const QStringList& searchWords)
{
    QStringList wanted;
    for (const QString& word : searchWords)
        wanted << folded(word);
    QList<Mark> result;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && isWordChar(text.at(i));
        if (inWord && start < 0) {
            start = i;
        } else if (!inWord && start >= 0) {
            // Most words begin with another letter than every search word:
            // they are passed over without folding the whole word.
            const QChar first = initial(text.at(start));
            if (std::none_of(wanted.cbegin(), wanted.cend(),
                             [&](const QString& prefix) { return prefix.isEmpty() || initial(prefix.at(0)) == first; })) {
                start = -1;
                continue;
            }
            const QString word = text.mid(start, i - start);
            const QString plain = folded(word);
            const QString german = transcribed(word);
            for (const QString& prefix : std::as_const(wanted)) {
                if (plain.startsWith(prefix) || german.startsWith(prefix)) {
                    result.append({start, i - start});
                    break;
                }
            }
            start = -1;
        }
    }
    return result;
}

Excerpt excerpt(const QString& text, const QStringList& searchWords, qsizetype width)
{
    return excerpt(text, marks(text, searchWords), width);
}

Excerpt excerpt(const QString& text, const QList<Mark>& found, qsizetype width)
{
    // Line breaks and tabs are no word characters: the marks stay where they are.
    QString flat = text;
    for (QChar& c : flat) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    qsizetype begin = 0;
    if (!found.isEmpty() && found.first().start + found.first().length > width) {
        // The first mark a third into the excerpt, which begins with a word.
        begin = std::max<qsizetype>(0, found.first().start - width / 3);
        const qsizetype space = flat.indexOf(u' ', begin);
        if (space >= 0 && space < found.first().start)
            begin = space + 1;
    }
    qsizetype end = std::min(flat.size(), begin + width);
    if (end < flat.size()) {
        const qsizetype space = flat.lastIndexOf(u' ', end);
        if (space > begin + width / 2)
            end = space;
    }
    const QString head = begin > 0 ? u"…"_s : QString();
    const QString tail = end < flat.size() ? u"…"_s : QString();
    Excerpt result;
    result.plain = head + flat.mid(begin, end - begin).trimmed() + tail;
    QString marked = head;
    qsizetype at = begin;
    for (const Mark& mark : found) {
        if (mark.start < begin || mark.start + mark.length > end)
            continue;
        marked += flat.mid(at, mark.start - at).toHtmlEscaped() + u"<b>"_s
                  + flat.mid(mark.start, mark.length).toHtmlEscaped() + u"</b>"_s;
        at = mark.start + mark.length;
    }
    result.marked = marked + flat.mid(at, end - at).toHtmlEscaped() + tail;
    return result;
}

} // namespace search

namespace {

// Where a hit was found: the names of a kind's texts, in the index's order.
QStringList fieldsOf(const QString& kind)
{
    if (kind == u"Person"_s)
        return {u"Name"_s, u"Ort"_s, u"Notizen"_s};
    if (kind == u"Interview"_s)
        return {u"Antwort"_s};
    if (kind == u"Insider"_s || kind == u"Negatives Ereignis"_s)
        return {u"Titel"_s, u"Inhalt"_s};
    return {u"Titel"_s, u"Beschreibung"_s};
}

} // namespace

Rows AppDatabase::searchAll(const QString& text)
{
    sqlite3* const handle = db();
    if (!search::hasIndex(handle)) {
        // A file opened read-only before this version made its index.
        sql::Statement statement(handle, queries::searchAll());
        statement.bind(1, u'%' + l10n::foldedForSearch(text.trimmed()) + u'%')
            .bind(2, queries::withoutName.toString());
        return statement.rows();
    }
    const QStringList searchWords = search::words(text);
    if (searchWords.isEmpty())
        return {};
    sql::Statement statement(handle, queries::searchIndex());
    statement.bind(1, search::matchQuery(searchWords))
        .bind(2, queries::withoutName.toString())
        .bind(3, valueOf(config::personalInsiders) ? 1 : 0)
        .bind(4, valueOf(config::negativeEvents) ? 1 : 0);
    Rows hits = statement.rows();
    const QStringList textColumns{u"field"_s, u"snippet"_s, u"marked"_s};
    for (Row& hit : hits) {
        // The first text that holds one of the words is where the hit was found.
        const QStringList fields = fieldsOf(hit.value(u"kind").toString());
        QString where;
        QList<search::Mark> marked;
        qsizetype at = 0;
        for (qsizetype column = 0; column < fields.size(); ++column) {
            QString candidate = hit.value(textColumns.at(column)).toString();
            marked = search::marks(candidate, searchWords);
            if (!marked.isEmpty()) {
                where = std::move(candidate);
                at = column;
                break;
            }
        }
        const search::Excerpt found = search::excerpt(where, marked);
        hit[textColumns.at(0)] = fields.at(at);
        hit[textColumns.at(1)] = found.plain;
        hit[textColumns.at(2)] = found.marked;
    }
    return hits;
}

} // namespace flirtdex
