// The CSV dialect of the person list import.
#include "data/backup/csv.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace csv {

QList<QStringList> rows(const QString& text)
{
    QList<QStringList> result;
    QStringList row;
    QString cell;
    bool quoted = false;
    const auto closeLine = [&] {
        row.append(cell);
        cell.clear();
        // Drops an empty line as well as one like ",,", so a row's index in the result need not
        // match its line number in the text.
        if (std::any_of(row.cbegin(), row.cend(), [](const QString& c) { return !c.isEmpty(); }))
            result.append(row);
        row.clear();
    };
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            // Tested before the toggle below: inside quotes, a""b gives a"b, and skipping the
            // second quote keeps the stretch open.
            if (quoted && i + 1 < length && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && c == u',') {
            row.append(cell);
            cell.clear();
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n')
                ++i;
            closeLine();
        } else {
            cell += c;
        }
    }
    // Ends a last line without a line break; after a final line break it closes one empty cell,
    // which is dropped.
    closeLine();
    return result;
}

QString trimmed(const QString& text)
{
    // isSpace() is false for U+FEFF, so the byte order mark needs its own test.
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    // For all-blank text begin has already reached end, so the result is empty.
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace csv

} // namespace flirtdex
