// The export in open formats, read back by independent readers.
#include "data/backup/backup_support.h"
#include "data/backup/open_formats.h"
#include "data/record_fixture.h"
#include "data/records/records.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Every CSV file of the folder as Python's csv module reads it (utf-8-sig:
// the byte order mark is required), as {file: [[cells]]}.
QJsonObject readByPython(const QString& folder)
{
    // A missing mark trips the assertion in the script, which ends Python with an error and fails
    // the test in runTool. newline='' hands line breaks inside quoted cells to the csv module
    // unchanged.
    const QByteArray out = runTool(u"python3"_s, {u"-c"_s, uR"PY(
import csv, glob, json, os, sys
result = {}
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.csv'))):
    raw = open(path, 'rb').read()
    assert raw.startswith(b'\xef\xbb\xbf'), path
    with open(path, newline='', encoding='utf-8-sig') as f:
        result[os.path.basename(path)] = list(csv.reader(f))
print(json.dumps(result))
)PY"_s, folder});
    return QJsonDocument::fromJson(out).object();
}

// Python's reader gives every cell as a string, so toString() loses nothing here; a JSON number
// would turn into an empty string.
QStringList cells(const QJsonValue& row)
{
    QStringList result;
    for (const QJsonValue& cell : row.toArray())
        result << cell.toString();
    return result;
}

class DataExport : public RecordTest {};

TEST_F(DataExport, CsvFilesReadBackByPython)
{
    // Quotes, a comma and a line break in one person: each would break a row apart if the cell
    // were not quoted properly.
    const QString anna = addPerson(u"Anna \"Nan\", Berlin"_s,
                                   {{u"location"_s, u"Köln"_s}, {u"notes"_s, u"Zeile eins\nZeile zwei"_s}});
    tick();
    addPerson(u"=HYPERLINK(\"x\")"_s);
    db().saveRating(anna, idAt(u"rating_categories"_s, 0), 7.5);
    db().addEvent({anna, {}, u"Kino"_s, u"Ärger; danach Eis"_s, fixedNow(), 4, {}});
    db().addFlirtdex({u"Reise planen"_s, {}, {}, anna, 2, {}});

    const QString folder = world.path(u"export"_s);
    const QStringList written = db().exportOpenFormats(folder);
    // Six files are written but only five are read back, because the reader picks up *.csv and the
    // sixth is the vCard file.
    EXPECT_EQ(written.size(), 6);
    const QJsonObject files = readByPython(folder);
    EXPECT_EQ(files.keys(), (QStringList{u"bewertungen.csv"_s, u"eigene_felder.csv"_s, u"personen.csv"_s,
                                         u"timeline.csv"_s, u"ziele.csv"_s}));

    const QJsonArray persons = files.value(u"personen.csv").toArray();
    // The header and the two persons.
    ASSERT_EQ(persons.size(), 3);
    // Only the first five columns are pinned down here, so columns added behind them do not break
    // the test.
    EXPECT_EQ(cells(persons.at(0)).mid(0, 5), (QStringList{u"id"_s, u"name"_s, u"status"_s, u"ort"_s, u"notizen"_s}));
    EXPECT_EQ(cells(persons.at(1)).mid(0, 5),
              (QStringList{anna, u"Anna \"Nan\", Berlin"_s, QString(), u"Köln"_s, u"Zeile eins\nZeile zwei"_s}));
    // A spreadsheet shows a formula as text instead of running it.
    EXPECT_EQ(cells(persons.at(2)).at(1), u"'=HYPERLINK(\"x\")"_s);

    const QStringList rating = cells(files.value(u"bewertungen.csv").toArray().at(1));
    // The category's name is looked up instead of written out, so the test does not depend on the
    // names a new journal starts with.
    EXPECT_EQ(rating.mid(0, 4), (QStringList{anna, u"Anna \"Nan\", Berlin"_s, rowOf(u"rating_categories"_s,
                                             idAt(u"rating_categories"_s, 0)).value(u"name"_s).toString(), u"7.5"_s}));
    const QStringList event = cells(files.value(u"timeline.csv").toArray().at(1));
    // Comparing everything from the sixth cell on also fixes the number of columns at eight.
    EXPECT_EQ(event.mid(5), (QStringList{u"Kino"_s, u"Ärger; danach Eis"_s, u"4"_s}));
    const QStringList goal = cells(files.value(u"ziele.csv").toArray().at(1));
    EXPECT_EQ(goal.at(1), u"Reise planen"_s);
    EXPECT_EQ(goal.at(6), u"Anna \"Nan\", Berlin"_s);
    EXPECT_EQ(files.value(u"eigene_felder.csv").toArray().size(), 1) << "the header only";
}

TEST_F(DataExport, ZipHoldsTheSameFiles)
{
    addPerson(u"Mia"_s);
    const QString archive = world.path(u"export.zip"_s);
    // A path ending in .zip gives a single archive, and the result names that archive instead of
    // the files in it.
    EXPECT_EQ(db().exportOpenFormats(archive), QStringList{archive});
    const QByteArray names = runTool(u"python3"_s, {u"-c"_s, uR"PY(
import sys, zipfile
print(' '.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))
)PY"_s, archive});
    EXPECT_EQ(names.trimmed(), "bewertungen.csv eigene_felder.csv personen.csv personen.vcf timeline.csv ziele.csv");
}

// The format's own rules: escaped values, folded lines of at most 75 bytes
// that never cut a character, CR LF line ends, an embedded picture.
TEST(VCardWriter, EscapesAndFoldsAsTheFormatSays)
{
    // The note is repeated to force folding, and its umlauts take two bytes each in UTF-8, so a
    // fold by bytes could land inside one. The 200 bytes of picture become 268 characters of
    // base64, which need several lines.
    formats::Card card{u"0b6f"_s, u"Zoë; \"Z\", die Zweite"_s, u"Genève"_s,
                       QString(u"Notiz mit Umlauten äöü\nzweite Zeile \\ Ende "_s).repeated(3),
                       {u"Tanz, Salsa"_s, u"Kino"_s}, QByteArray(200, 'x'), u"image/png"_s};
    const QByteArray file = formats::vcardFile({card});
    EXPECT_TRUE(file.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:0b6f\r\n"));
    EXPECT_TRUE(file.endsWith("END:VCARD\r\n"));
    QByteArray unfolded;
    for (const QByteArray& line : file.split('\n')) {
        if (line.isEmpty())
            continue;
        ASSERT_TRUE(line.endsWith('\r'));
        // The carriage return is not counted, but the blank that begins a continued line is.
        EXPECT_LE(line.size() - 1, 75);
        // Half a character would decode to a replacement character and come back as other bytes.
        EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << "a line cut a character";
        // Undoes the folding: a continued line loses its leading blank and carriage return and is
        // joined to the one before. Any other line gets a line feed in front, so the checks below
        // can match whole properties from "\n" to "\n".
        unfolded += line.startsWith(' ') ? line.mid(1, line.size() - 2) : "\n" + line.chopped(1);
    }
    const QString text = QString::fromUtf8(unfolded);
    EXPECT_TRUE(text.contains(u"\nFN:Zoë\\; \"Z\"\\, die Zweite\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\nADR:;;;Genève;;;\n"_s));
    // The line break in the value has become a backslash and an n, and the backslash is doubled.
    // The match runs into the second repetition of the text, across at least one fold.
    EXPECT_TRUE(text.contains(u"\nNOTE:Notiz mit Umlauten äöü\\nzweite Zeile \\\\ Ende Notiz"_s));
    // The comma within "Tanz, Salsa" is escaped, while the one separating the two categories is
    // not.
    EXPECT_TRUE(text.contains(u"\nCATEGORIES:Tanz\\, Salsa,Kino\n"_s));
    EXPECT_TRUE(text.contains(u"\nPHOTO:data:image/png;base64,"_s + QString::fromLatin1(QByteArray(200, 'x').toBase64())
                              + u'\n'));
}

} // namespace
} // namespace flirtdex::test
