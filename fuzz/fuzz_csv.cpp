// The CSV reader of the person list import: any bytes, decoded as the import
// decodes them, split into rows. Rows written back with every cell quoted
// must read back the same.
#include "data/backup/csv.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString quotedCsv(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (QString cell : row)
            cells << u'"' + cell.replace(u"\""_s, u"\"\""_s) + u'"';
        text += cells.join(u',') + u'\n';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(data, qsizetype(size)));
    const QList<QStringList> rows = flirtdex::csv::rows(text);
    for (const QStringList& row : rows) {
        if (std::all_of(row.cbegin(), row.cend(), [](const QString& cell) { return cell.isEmpty(); }))
            std::abort();  // a blank line never becomes a row
        for (const QString& cell : row)
            (void)flirtdex::csv::trimmed(cell);
    }
    if (flirtdex::csv::rows(quotedCsv(rows)) != rows)
        std::abort();
    return 0;
}
