#pragma once

// The CSV dialect of the person list import. Internal to the data folder's code.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace flirtdex::csv {

// Reads the dialect a piece at a time: the delimiter (",", or another one the
// file was found to use) separates cells outside quotes; a double quote
// starts or ends a quoted stretch anywhere in a cell, two of them inside one
// stand for one quote character; a line ends at LF, CR or CR LF outside
// quotes. A line becomes a row only when one of its cells is not empty.
// Cells are not trimmed. Where the text is cut into pieces does not change the
// rows, so a file of any size is read in blocks of bounded memory.
class Parser {
public:
    using RowFn = std::function<void(QStringList&& row)>;

    explicit Parser(QChar delimiter = u',') : _delimiter(delimiter) {}

    // Quotes at these positions of the text (counted in UTF-16 units from its
    // start, ascending) are ordinary characters: quotes that a first reading
    // found never closed (openQuote()), so that the lines after them are
    // read as lines again.
    void setLiteralQuotes(QList<qint64> positions) { _literalQuotes = std::move(positions); }

    // Reads the piece; every row that ends inside it goes to onRow, in order.
    void feed(QStringView piece, const RowFn& onRow);
    // Ends the text: its last line becomes a row the same way.
    void finish(const RowFn& onRow);

    // While onRow runs: the line (from 1) at which the row began, and whether
    // it holds one of the literal quotes.
    [[nodiscard]] qint64 rowLine() const { return _rowLine; }
    [[nodiscard]] bool rowHasLiteralQuote() const { return _rowLiteral; }
    // After finish: the position of the quote whose stretch the text's end
    // cut off, or -1; and the line of its row.
    [[nodiscard]] qint64 openQuote() const { return _openQuote; }
    [[nodiscard]] qint64 openQuoteLine() const { return _openQuoteLine; }

private:
    void closeLine(const RowFn& onRow);

    QChar _delimiter;
    QStringList _row;
    QString _cell;
    bool _quoted = false;
    bool _quoteInQuotes = false;  // a quote inside quotes: doubled, or the stretch's end
    bool _afterCr = false;        // a line ended at CR: a LF right after it belongs to it
    qint64 _position = 0;         // of the next character
    qint64 _line = 1;             // of the character read last
    bool _lineAfterCr = false;
    qint64 _rowLine = 1;
    bool _rowStarted = false;
    bool _rowLiteral = false;
    bool _currentLiteral = false;
    qint64 _quoteStart = -1;      // where the open quoted stretch began
    qint64 _openQuote = -1;
    qint64 _openQuoteLine = -1;
    QList<qint64> _literalQuotes;
    qsizetype _nextLiteral = 0;
};

// The delimiter of a file whose text begins so: of ",", ";" and a tab the one
// the first line (outside quotes) holds most often; "," when it holds none.
[[nodiscard]] QChar detectDelimiter(QStringView head);

// Splits a whole text into rows of cells (the dialect above).
[[nodiscard]] QList<QStringList> rows(const QString& text);

// Trims white space including the byte order mark.
[[nodiscard]] QString trimmed(const QString& text);

} // namespace flirtdex::csv
