// The CSV dialect of the person list import.
#include "data/backup/csv.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace csv {

void Parser::closeLine(const RowFn& onRow)
{
    _row.append(std::exchange(_cell, QString()));
    if (std::any_of(_row.cbegin(), _row.cend(), [](const QString& c) { return !c.isEmpty(); }))
        onRow(std::exchange(_row, QStringList()));
    else
        _row.clear();
}

void Parser::feed(QStringView piece, const RowFn& onRow)
{
    for (const QChar c : piece) {
        if (std::exchange(_afterCr, false) && c == u'\n')
            continue;
        if (std::exchange(_quoteInQuotes, false)) {
            if (c == u'"') {
                _cell += u'"';
                continue;
            }
            _quoted = false;  // the quote ended the stretch; c is read outside it
        }
        if (c == u'"') {
            if (_quoted)
                _quoteInQuotes = true;
            else
                _quoted = true;
        } else if (!_quoted && c == u',') {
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
    _quoteInQuotes = false;
    _quoted = false;
    _afterCr = false;
    closeLine(onRow);
}

QList<QStringList> rows(const QString& text)
{
    QList<QStringList> result;
    const auto keep = [&result](QStringList&& row) { result.append(std::move(row)); };
    Parser parser;
    parser.feed(text, keep);
    parser.finish(keep);
    return result;
}

QString trimmed(const QString& text)
{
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
