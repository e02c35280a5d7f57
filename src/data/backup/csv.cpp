// The CSV dialect of the person list import.
#include "data/backup/csv.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace csv {

// Every line ends here, from feed at a line break and from finish at the end of the text. The
// cell, the row and the literal mark are emptied for the next line whether or not the row is
// handed on; a line such as ",," is dropped.
void Parser::closeLine(const RowFn& onRow)
{
    _row.append(std::exchange(_cell, QString()));
    _rowLiteral = std::exchange(_currentLiteral, false);
    if (std::any_of(_row.cbegin(), _row.cend(), [](const QString& c) { return !c.isEmpty(); }))
        onRow(std::exchange(_row, QStringList()));
    else
        _row.clear();
    _rowStarted = false;
}

void Parser::feed(QStringView piece, const RowFn& onRow)
{
    for (const QChar c : piece) {
        const qint64 position = _position++;
        // Lines of the file, inside quotes too; a CR LF counts once.
        if (c == u'\r' || (c == u'\n' && !_lineAfterCr))
            ++_line;
        _lineAfterCr = c == u'\r';
        // The LF of a CR LF is swallowed before it can start a row of its own.
        if (std::exchange(_afterCr, false) && c == u'\n')
            continue;
        if (!_rowStarted) {
            _rowStarted = true;
            _rowLine = _line - (c == u'\r' || c == u'\n' ? 1 : 0);
        }
        if (std::exchange(_quoteInQuotes, false)) {
            if (c == u'"') {
                _cell += u'"';
                continue;
            }
            _quoted = false;  // the quote ended the stretch; c is read outside it
        }
        if (c == u'"' && !_quoted) {
            // Both the list and the positions ascend, so the index only moves forward; it also
            // passes literal positions that lay inside a quoted stretch.
            while (_nextLiteral < _literalQuotes.size() && _literalQuotes.at(_nextLiteral) < position)
                ++_nextLiteral;
            if (_nextLiteral < _literalQuotes.size() && _literalQuotes.at(_nextLiteral) == position) {
                _currentLiteral = true;
                _cell += c;
                continue;
            }
        }
        if (c == u'"') {
            if (_quoted) {
                _quoteInQuotes = true;
            } else {
                _quoted = true;
                _quoteStart = position;
            }
        } else if (!_quoted && c == _delimiter) {
            _row.append(std::exchange(_cell, QString()));
        } else if (!_quoted && (c == u'\n' || c == u'\r')) {
            _afterCr = c == u'\r';
            closeLine(onRow);
        } else {
            _cell += c;
        }
    }
}

void Parser::finish(const RowFn& onRow)
{
    // A text ending right after a closing quote still has _quoteInQuotes set and counts as closed;
    // only a stretch without its end is reported.
    if (_quoted && !_quoteInQuotes) {
        _openQuote = _quoteStart;
        _openQuoteLine = _rowLine;
    }
    _quoteInQuotes = false;
    _quoted = false;
    _afterCr = false;
    closeLine(onRow);
}

QChar detectDelimiter(QStringView head)
{
    const QChar candidates[] = {u',', u';', u'\t'};
    int counts[] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : head) {
        if (c == u'"')
            quoted = !quoted;  // a doubled quote toggles twice
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        for (int i = 0; i < 3; ++i)
            counts[i] += !quoted && c == candidates[i] ? 1 : 0;
    }
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        // Only a higher count wins, so a tie goes to the earlier candidate: "a;b,c" gives the
        // comma, while "a;b;c,d" gives the semicolon.
        if (counts[i] > counts[best])
            best = i;
    }
    return candidates[best];
}

QList<QStringList> rows(const QString& text)
{
    QList<QStringList> result;
    const auto keep = [&result](QStringList&& row) { result.append(std::move(row)); };
    Parser parser;
    parser.feed(text, keep);
    // Without this, a last line that has no line break would be lost.
    parser.finish(keep);
    return result;
}

QString trimmed(const QString& text)
{
    // The byte order mark is no white space to QChar::isSpace, hence its own test.
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace csv

} // namespace flirtdex
