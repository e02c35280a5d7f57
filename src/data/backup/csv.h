#pragma once

// The CSV dialect of the person list import. Internal to the data folder's code.

#include <QList>
#include <QString>
#include <QStringList>

namespace flirtdex::csv {

// Splits a text into rows of cells: "," separates cells outside quotes; a
// double quote starts or ends a quoted stretch anywhere in a cell, two of them
// inside one stand for one quote character; a line ends at LF, CR or CR LF
// outside quotes. A line becomes a row only when one of its cells is not empty.
// Cells are not trimmed.
[[nodiscard]] QList<QStringList> rows(const QString& text);

// Trims white space including the byte order mark.
[[nodiscard]] QString trimmed(const QString& text);

} // namespace flirtdex::csv
