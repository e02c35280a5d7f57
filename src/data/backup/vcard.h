#pragma once

// A small reader of vCard files (versions 2.1, 3.0 and 4.0, many cards in
// one file, as phones and address books export them). Internal to the data
// folder's code; safe on any thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace flirtdex::vcard {

// What the import takes of a card.
struct Contact {
    qint64 line = 0;  // of its BEGIN:VCARD, from 1
    QString name;     // FN, or the given and family name of N
    QString place;    // the locality of the first address (else its region, country or street)
    QString note;
    QStringList categories;
    QByteArray photo;     // a picture's bytes (checked to be JPEG, PNG, GIF or WebP), or empty
    QString photoSuffix;  // ".jpg", ".png", ".gif", ".webp"
};

// Bounds of what is read: a larger file, a longer line (after unfolding),
// more cards or deeper nesting is refused as a whole.
inline constexpr qint64 maxFileBytes = 64ll * 1024 * 1024;
inline constexpr qsizetype maxLineBytes = 16 * 1024 * 1024;
inline constexpr qsizetype maxCards = 100000;
inline constexpr int maxNesting = 3;       // cards inside cards (AGENT)
inline constexpr int maxGroupLevels = 2;   // "item1.TEL"
inline constexpr qsizetype maxPhotoBytes = 10 * 1024 * 1024;

// Reads the cards of a file's bytes: lines unfolded (CR LF or LF, then a
// space or tab), quoted-printable values (with their soft line breaks) and
// base64 or data: pictures decoded, escapes (\n \, \; \\) resolved. A picture
// named by a file name (no folder) is read from folder, the vCard's own
// folder; pictures elsewhere or on the network are not read. Text that is
// not UTF-8 is read as Windows-1252 (Latin-1 for the control range). Throws
// StoreError, with the line, for a file it refuses.
[[nodiscard]] QList<Contact> read(const QByteArray& bytes, const QString& folder);

// Reads the file (at most maxFileBytes). Throws StoreError.
[[nodiscard]] QList<Contact> readFile(const QString& path);

} // namespace flirtdex::vcard
