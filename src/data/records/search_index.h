#pragma once

// The full-text index of every text the journal holds, inside the database
// file. Internal to the data folder's code.

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace flirtdex::search {

// Creates the index and the triggers that keep it in step with every insert,
// change and deletion of the indexed rows, on every connection and also for
// a restore, and fills a new index from the rows there are. An index that is
// there is left as it is. Runs inside the opening; throws StoreError.
void createIndex(sqlite3* handle);

// Whether the file holds the index (a file opened read-only before it was made
// has none; the search then reads the tables themselves).
[[nodiscard]] bool hasIndex(sqlite3* handle);

// The words of a search text: runs of letters and digits, in order.
[[nodiscard]] QStringList words(const QString& text);

// The index's query for words: every word as the beginning of a word, all of
// them in one text. Each word is quoted, so nothing of a search text is read
// as the query language. Empty when there is no word.
[[nodiscard]] QString matchQuery(const QStringList& words);

// A word as the index compares it: lower case, accents removed ("Ärger",
// "Arger" and "arger" are alike).
[[nodiscard]] QString folded(const QString& word);
// The German spelling without umlauts ("Ärger" and "Aerger" are alike), lower case.
[[nodiscard]] QString transcribed(const QString& word);

struct Mark {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of text that begin with one of the search words, as the index finds them.
[[nodiscard]] QList<Mark> marks(const QString& text, const QStringList& searchWords);

// A part of text of about width characters around its first mark, with "…"
// where it is cut, as plain text; and the same part as rich text with the
// marked words in bold (everything else escaped).
struct Excerpt {
    QString plain;
    QString marked;
};
[[nodiscard]] Excerpt excerpt(const QString& text, const QStringList& searchWords, qsizetype width = 140);
// The same with the marks of text found already.
[[nodiscard]] Excerpt excerpt(const QString& text, const QList<Mark>& found, qsizetype width = 140);

} // namespace flirtdex::search
