// CSV and vCard writers of the export.
#include "data/backup/open_formats.h"

namespace flirtdex::formats {

using namespace Qt::StringLiterals;

namespace {

QString csvCell(QString cell)
{
    // The apostrophe goes in before the quoting test, so it lands inside the quotes: =A1,B1
    // becomes "'=A1,B1".
    if (!cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.at(0)))
        cell.prepend(u'\'');
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
        return u'"' + cell.replace(u"\""_s, u"\"\""_s) + u'"';
    return cell;
}

QString csvLine(const QStringList& cells)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString& cell : cells)
        quoted << csvCell(cell);
    return quoted.join(u',') + u"\r\n"_s;
}

// A property value as vCard escapes it (RFC 6350, 3.4).
QString escaped(QString value)
{
    // Backslashes go first; replaced later, the ones added before commas and semicolons would be
    // doubled too. a\b,c becomes a\\b\,c.
    value.replace(u"\\"_s, u"\\\\"_s).replace(u","_s, u"\\,"_s).replace(u";"_s, u"\\;"_s);
    // CR LF goes before the single characters, so a pair yields one \n, not two.
    value.replace(u"\r\n"_s, u"\\n"_s).replace(u"\n"_s, u"\\n"_s).replace(u"\r"_s, u"\\n"_s);
    return value;
}

// A content line folded after at most 75 bytes; a continuation begins with a
// space, and a UTF-8 sequence is never cut.
QByteArray folded(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray result;
    qsizetype start = 0;
    qsizetype limit = 75;
    while (bytes.size() - start > limit) {
        // The byte at cut would open the next line, so while it is a continuation byte the cut
        // moves back to the lead byte. With a two-byte character at offsets 74 and 75, cut goes
        // from 75 to 74.
        qsizetype cut = start + limit;
        while (cut > start && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        result += bytes.mid(start, cut - start) + "\r\n ";
        start = cut;
        limit = 74;  // the space counts
    }
    return result + bytes.mid(start) + "\r\n";
}

} // namespace

QByteArray csvFile(const QStringList& header, const QList<QStringList>& rows)
{
    QString text = csvLine(header);
    for (const QStringList& row : rows)
        text += csvLine(row);
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QByteArray vcardFile(const QList<Card>& cards)
{
    QByteArray file;
    for (const Card& card : cards) {
        file += folded(u"BEGIN:VCARD"_s) + folded(u"VERSION:4.0"_s);
        file += folded(u"UID:urn:uuid:"_s + card.uid);
        file += folded(u"FN:"_s + escaped(card.name));
        // The whole name fills the first of N's five components; escaping keeps a semicolon in it
        // from starting the next.
        file += folded(u"N:"_s + escaped(card.name) + u";;;;"_s);
        // The place is the fourth of ADR's seven components, the locality.
        if (!card.place.isEmpty())
            file += folded(u"ADR:;;;"_s + escaped(card.place) + u";;;"_s);
        if (!card.note.isEmpty())
            file += folded(u"NOTE:"_s + escaped(card.note));
        if (!card.categories.isEmpty()) {
            QStringList categories;
            for (const QString& category : card.categories)
                categories << escaped(category);
            // Categories are escaped before the join, so only the joining commas separate values.
            file += folded(u"CATEGORIES:"_s + categories.join(u','));
        }
        if (!card.photo.isEmpty()) {
            // Left unescaped: the semicolon and comma here are syntax of the data URI.
            file += folded(u"PHOTO:data:"_s + card.photoMimeType + u";base64,"_s
                           + QString::fromLatin1(card.photo.toBase64()));
        }
        file += folded(u"END:VCARD"_s);
    }
    return file;
}

} // namespace flirtdex::formats
