#pragma once

// The CSV dialect of the person list import. Internal to the data folder's code.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace flirtdex::csv {

// Reads the dialect a piece at a time: "," separates cells outside quotes; a
// double quote starts or ends a quoted stretch anywhere in a cell, two of them
// inside one stand for one quote character; a line ends at LF, CR or CR LF
// outside quotes. A line becomes a row only when one of its cells is not empty.
// Cells are not trimmed. Where the text is cut into pieces does not change the
// rows, so a file of any size is read in blocks of bounded memory.
class Parser {
public:
    using RowFn = std::function<void(QStringList&& row)>;

    // Reads the piece; every row that ends inside it goes to onRow, in order.
    void feed(QStringView piece, const RowFn& onRow);
    // Ends the text: its last line becomes a row the same way.
    void finish(const RowFn& onRow);

private:
    void closeLine(const RowFn& onRow);

    QStringList _row;
    QString _cell;
    bool _quoted = false;
    bool _quoteInQuotes = false;  // a quote inside quotes: doubled, or the stretch's end
    bool _afterCr = false;        // a line ended at CR: a LF right after it belongs to it
};

// Splits a whole text into rows of cells (the dialect above).
[[nodiscard]] QList<QStringList> rows(const QString& text);

// Trims white space including the byte order mark.
[[nodiscard]] QString trimmed(const QString& text);

} // namespace flirtdex::csv
