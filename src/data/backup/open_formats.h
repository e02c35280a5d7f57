#pragma once

// The writers of the open formats the journal is exported in. Internal to the
// data folder's code; pure functions, safe on any thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace flirtdex::formats {

// A CSV file as spreadsheets open it: UTF-8 with a byte order mark, a header
// row, "," between cells, CR LF at line ends; a cell is quoted when it holds a
// comma, a quote or a line break. A cell that a spreadsheet would take for a
// formula (it begins with "=", "+", "-", "@", a tab or a CR) gets a leading
// "'", so opening the file never runs what a journal text holds.
[[nodiscard]] QByteArray csvFile(const QStringList& header, const QList<QStringList>& rows);

// One vCard 4.0 of a person.
struct Card {
    QString uid;
    QString name;
    QString place;
    QString note;
    QStringList categories;
    QByteArray photo;       // the picture's bytes, or empty
    QString photoMimeType;  // "image/jpeg", "image/png", "image/webp"
};

// The cards as one file: properties escaped (backslash, comma, semicolon,
// line break), lines folded after 75 bytes without cutting a UTF-8 sequence,
// CR LF at line ends.
[[nodiscard]] QByteArray vcardFile(const QList<Card>& cards);

} // namespace flirtdex::formats
