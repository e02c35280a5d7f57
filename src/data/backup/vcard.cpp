// The vCard reader of the contact import.
#include "data/backup/vcard.h"

#include "data/store/store_types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace flirtdex::vcard {

using namespace Qt::StringLiterals;

namespace {

QString inLine(qint64 line)
{
    return u" (Zeile "_s + QString::number(line) + u')';
}

// The decoder turns bytes into text as the QString is built, so hasError() counts only after that
// line. Stateless makes a sequence cut off at the end an error too. One bad byte sends the whole
// input to Latin-1, never a mix: the bytes 4D FC 6C are not UTF-8 and become "Mül".
QString textOf(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Splits at sep outside double quotes and not after a backslash.
QStringList split(const QString& text, QChar sep, bool honourQuotes)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // An escaped character is copied with its backslash, so it cannot separate or toggle
        // quotes, and unescaped() can still resolve it on the part: "a\;b;c" gives "a\;b" and "c".
        // A lone backslash at the very end is kept as an ordinary character.
        if (c == u'\\' && i + 1 < text.size()) {
            part += c;
            part += text.at(++i);
        } else if (honourQuotes && c == u'"') {
            quoted = !quoted;
            part += c;
        } else if (c == sep && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // Added even when empty, so the list has at least one element; parse() relies on that when it
    // takes the first.
    parts << part;
    return parts;
}

// Works in one pass from the left, so an escaped backslash followed by "n" stays a backslash and
// an "n" instead of becoming a line break. Call it after split(), since afterwards an escaped
// separator looks like a real one.
QString unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            result += next == u'n' || next == u'N' ? QChar(u'\n') : next;
        } else {
            result += c;
        }
    }
    // A decoded (or escaped) CR LF or lone CR is one line break, as the
    // journal writes it.
    return result.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

QByteArray quotedPrintable(const QByteArray& value)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A "=" without two hex digits behind it is kept as it stands, so damaged input loses
        // nothing. The result is bytes, not text: "=C3=BC" must be whole before it can be decoded
        // as "ü".
        if (value.at(i) == '=' && i + 2 < value.size()) {
            bool ok = false;
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += char(byte);
                i += 2;
                continue;
            }
        }
        bytes += value.at(i);
    }
    return bytes;
}

// The suffix of a picture by its first bytes, or empty when it is none.
QString pictureSuffix(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return u".jpg"_s;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return u".png"_s;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return u".gif"_s;
    // In a RIFF file four bytes of length stand between "RIFF" and the kind of content, hence the
    // offset of 8.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return u".webp"_s;
    return {};
}

struct Property {
    QString name;  // upper case, without its group
    QStringList parameters;  // upper case "KEY=VALUE" or bare words
    QString value;           // as written
    QByteArray rawValue;     // the value's bytes, for quoted-printable
};

// A bare word matches under whatever key is asked for, so "PHOTO;BASE64" counts like
// "PHOTO;ENCODING=BASE64". A list such as "TYPE=HOME,PREF" matches on each of its values. Key and
// value must be passed in upper case, as parse() stores the parameters.
bool hasParameter(const Property& property, QStringView key, QStringView value)
{
    for (const QString& parameter : property.parameters) {
        const qsizetype equals = parameter.indexOf(u'=');
        const QStringView name = equals < 0 ? QStringView() : QStringView(parameter).left(equals);
        const QStringView values = equals < 0 ? QStringView(parameter) : QStringView(parameter).mid(equals + 1);
        if (equals >= 0 && name != key)
            continue;
        for (const QStringView one : values.split(u','))
            if (one == value)
                return true;
    }
    return false;
}

// The value's text: quoted-printable decoded where it says so.
QString decodedText(const Property& property)
{
    if (!hasParameter(property, u"ENCODING", u"QUOTED-PRINTABLE"))
        return property.value;
    // Starts from the raw bytes, because the character set can only be told once the escapes are
    // resolved.
    return textOf(quotedPrintable(property.rawValue));
}

// Returns nothing for a reference that is not followed or cannot be opened, and the card simply
// goes without that picture. Embedded data that is unreadable, too large or no picture throws
// instead, which ends the whole import.
QByteArray photoBytes(const Property& property, const QString& folder, qint64 line)
{
    QByteArray bytes;
    const QString value = property.value.trimmed();
    if (hasParameter(property, u"ENCODING", u"B") || hasParameter(property, u"ENCODING", u"BASE64")) {
        bytes = QByteArray::fromBase64(value.toLatin1());
    } else if (value.startsWith(u"data:"_s, Qt::CaseInsensitive)) {
        const qsizetype comma = value.indexOf(u',');
        if (comma < 0 || !value.left(comma).endsWith(u";base64"_s, Qt::CaseInsensitive))
            throw StoreError(u"Ein Foto der vCard-Datei ist nicht lesbar"_s + inLine(line) + u'.');
        bytes = QByteArray::fromBase64(value.mid(comma + 1).toLatin1());
    } else {
        // A file beside the vCard, named without a folder; anything else
        // (another folder, the network) is not read.
        QString name = value;
        if (name.startsWith(u"file:"_s, Qt::CaseInsensitive))
            name = name.mid(5);
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == u".."_s)
            return {};
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Checked before reading, so that a huge file is not loaded first; the check further down
        // covers the embedded pictures.
        if (file.size() > maxPhotoBytes)
            throw StoreError(u"Ein Foto der vCard-Datei ist größer als 10 MB"_s + inLine(line) + u'.');
        bytes = file.readAll();
    }
    if (bytes.size() > maxPhotoBytes)
        throw StoreError(u"Ein Foto der vCard-Datei ist größer als 10 MB"_s + inLine(line) + u'.');
    // fromBase64 skips characters it does not know instead of failing, so damaged data shows up
    // only here.
    if (pictureSuffix(bytes).isEmpty())
        throw StoreError(u"Ein Foto der vCard-Datei ist kein Bild"_s + inLine(line) + u'.');
    return bytes;
}

// Where a content line's name and parameters end: its first colon outside
// quotes, or -1.
qsizetype colonOf(const QByteArray& lineBytes)
{
    bool quoted = false;
    for (qsizetype i = 0; i < lineBytes.size(); ++i) {
        if (lineBytes.at(i) == '"')
            quoted = !quoted;
        else if (lineBytes.at(i) == ':' && !quoted)
            return i;
    }
    return -1;
}

// The line's parameters (not its value) say quoted-printable: only then does
// a final "=" join the next line.
bool isQuotedPrintable(const QByteArray& lineBytes)
{
    const qsizetype colon = colonOf(lineBytes);
    return colon > 0 && lineBytes.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

Property parse(const QByteArray& lineBytes, qint64 line)
{
    const qsizetype colon = colonOf(lineBytes);
    // A line without a colon yields a property with an empty name, which read() passes over.
    if (colon < 0)
        return {};
    Property property;
    const QString head = textOf(lineBytes.left(colon));
    property.rawValue = lineBytes.mid(colon + 1);
    property.value = textOf(property.rawValue);
    QStringList parts = split(head, u';', true);
    QString name = parts.takeFirst().trimmed().toUpper();
    if (name.count(u'.') > maxGroupLevels - 1)
        throw StoreError(u"Die vCard-Datei verschachtelt Gruppen zu tief"_s + inLine(line) + u'.');
    // Drops the group: "item1.FN" is treated as "FN".
    property.name = name.section(u'.', -1);
    for (const QString& parameter : parts)
        property.parameters << parameter.trimmed().toUpper().remove(u'"');
    return property;
}

} // namespace

QList<Contact> read(const QByteArray& bytes, const QString& folder)
{
    // Physical lines, with the number where each begins.
    QList<QByteArray> lines;
    // Runs parallel to lines: numbers[i] is the physical line where lines[i] begins, which is what
    // the error messages name.
    QList<qint64> numbers;
    qint64 number = 0;
    qsizetype start = 0;
    // Whether the last line's parameters name quoted-printable: -1 while not
    // yet looked at (once per line, so that long lines cost linear time).
    int lastQuotedPrintable = -1;
    // Needs at least one line. Base64 data often ends with "=" as well, and without this test the
    // property after such a photo would be glued to it.
    const auto quotedPrintable = [&] {
        if (lastQuotedPrintable < 0)
            lastQuotedPrintable = isQuotedPrintable(lines.last()) ? 1 : 0;
        return lastQuotedPrintable == 1;
    };
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray physical = bytes.mid(start, end - start);
        if (physical.endsWith('\r'))
            physical.chop(1);
        ++number;
        start = end + 1;
        const bool continues = !physical.isEmpty() && (physical.at(0) == ' ' || physical.at(0) == '\t');
        // Only the first blank is dropped: "NOTE:Hal" and " lo" give "NOTE:Hallo". Joining happens
        // on bytes, so a UTF-8 character divided by the fold is whole again before textOf() sees
        // it.
        if (continues && !lines.isEmpty()) {
            lines.last() += physical.mid(1);
        } else if (!lines.isEmpty() && lines.last().endsWith('=') && quotedPrintable()) {
            // A quoted-printable value that ends with "=" goes on in the next line.
            lines.last().chop(1);
            // For example "Gr=C3=" followed by "=BCn" becomes "Gr=C3=BCn", later decoded as
            // "Grün".
            lines.last() += physical;
        } else {
            lines << physical;
            numbers << number;
            lastQuotedPrintable = -1;
        }
        if (!lines.isEmpty() && lines.last().size() > maxLineBytes)
            throw StoreError(u"Eine Zeile der vCard-Datei ist länger als 16 MB"_s + inLine(numbers.last()) + u'.');
    }

    QList<Contact> contacts;
    // 0 is outside any card, 1 inside a card, more inside a card within it. Only properties at
    // depth 1 are taken, and only the outermost BEGIN and END start and store a contact.
    int depth = 0;
    Contact contact;
    QString family;
    QString given;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 line = numbers.at(i);
        const Property property = parse(lines.at(i), line);
        const QString value = property.value.trimmed().toUpper();
        if (property.name == u"BEGIN"_s && value == u"VCARD"_s) {
            if (++depth > maxNesting)
                throw StoreError(u"Die vCard-Datei verschachtelt Karten zu tief"_s + inLine(line) + u'.');
            if (depth == 1) {
                contact = Contact{};
                contact.line = line;
                family.clear();
                given.clear();
            }
            continue;
        }
        if (property.name == u"END"_s && value == u"VCARD"_s) {
            // An END without its BEGIN is ignored; counting it would make the depth negative and
            // lose the next card.
            if (depth == 0)
                continue;
            if (--depth == 0) {
                // Decided at the end of the card because FN and N may come in either order.
                // Trimming removes the joining space when one half is missing; with neither, the
                // contact is kept with an empty name.
                if (contact.name.isEmpty())
                    contact.name = QString(given + u' ' + family).trimmed();
                if (contacts.size() >= maxCards)
                    throw StoreError(u"Die vCard-Datei enthält mehr als 100.000 Karten."_s);
                contacts << contact;
            }
            continue;
        }
        if (depth != 1)
            continue;  // outside a card, or a card inside it
        if (property.name == u"FN"_s) {
            contact.name = unescaped(decodedText(property)).trimmed();
        } else if (property.name == u"N"_s) {
            // Split first, unescape afterwards, so "\;" stays inside its field. Quotes are
            // ordinary characters in a value, and value() gives an empty string for a missing
            // field.
            const QStringList parts = split(decodedText(property), u';', false);
            family = unescaped(parts.value(0)).trimmed();
            given = unescaped(parts.value(1)).trimmed();
        } else if (property.name == u"ADR"_s && contact.place.isEmpty()) {
            const QStringList parts = split(decodedText(property), u';', false);
            // The fields of ADR count from 0: locality, region, country, then street as the last
            // resort. ";;Hauptstr. 1;;Bayern;;Deutschland" has no locality and gives "Bayern". An
            // address with none of them leaves the place empty, so the next ADR gets its turn.
            for (const int index : {3, 4, 6, 2}) {
                const QString part = unescaped(parts.value(index)).simplified();
                if (!part.isEmpty()) {
                    contact.place = part;
                    break;
                }
            }
        } else if (property.name == u"NOTE"_s) {
            contact.note = unescaped(decodedText(property)).trimmed();
        } else if (property.name == u"CATEGORIES"_s) {
            for (const QString& category : split(decodedText(property), u',', false)) {
                const QString name = unescaped(category).trimmed();
                if (!name.isEmpty() && !contact.categories.contains(name))
                    contact.categories << name;
            }
        } else if (property.name == u"PHOTO"_s && contact.photo.isEmpty()) {
            // A picture that was not read leaves photo empty, so a later PHOTO of the same card is
            // still tried.
            contact.photo = photoBytes(property, folder, line);
            contact.photoSuffix = pictureSuffix(contact.photo);
        }
    }
    // A file cut off inside a card fails as a whole; the cards already collected are not returned.
    if (depth > 0)
        throw StoreError(u"Die letzte vCard der Datei wird nicht beendet (END:VCARD fehlt)."_s);
    return contacts;
}

QList<Contact> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(u"Die Datei „"_s + path + u"“ konnte nicht gelesen werden: "_s + file.errorString());
    if (file.size() > maxFileBytes)
        throw StoreError(u"Die vCard-Datei ist größer als 64 MB und wird nicht gelesen."_s);
    // The read itself is capped too, since the size was asked for earlier and the file may have
    // grown. Photos named in the cards are looked up in the vCard's own folder.
    return read(file.read(maxFileBytes + 1), QFileInfo(path).absolutePath());
}

} // namespace flirtdex::vcard
