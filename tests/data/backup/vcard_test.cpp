// The vCard reader and the contact import.
#include "data/backup/backup_support.h"
#include "data/backup/open_formats.h"
#include "data/backup/vcard.h"
#include "data/record_fixture.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// These 32 bytes are the eight byte PNG signature and 24 filler bytes. The cases below need no
// more than that for the suffix .png, though no decodable picture follows.
const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(24, 'p');

struct ReadCase {
    const char* name;
    QByteArray file;
    // Empty fields keep their bars, so a contact with nothing but a name reads "Eva||||".
    QStringList contacts;  // name|place|note|categories|photo suffix
    // GoogleTest finds this by argument lookup and prints the case's name on a failure instead of
    // the struct's raw bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

// Flattens each contact to one string, so a single comparison covers the number of contacts, their
// order and every field listed. Categories are joined by a bare comma: "Arbeit,Tanz, Salsa" stands
// for the two categories "Arbeit" and "Tanz, Salsa".
QStringList described(const QList<vcard::Contact>& contacts)
{
    QStringList result;
    for (const vcard::Contact& c : contacts)
        result << c.name + u'|' + c.place + u'|' + c.note + u'|' + c.categories.join(u',') + u'|' + c.photoSuffix;
    return result;
}

class VCardRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(VCardRead, TakesWhatTheImportNeeds)
{
    EXPECT_EQ(described(vcard::read(GetParam().file, QString())), GetParam().contacts);
}

// The place is the fourth part of ADR, and without FN the name is built from N as given name, then
// family name. A fold is undone before the value is split or decoded: the Base64 photo breaks
// after 10 characters, which is no whole group of four. A quoted-printable "J=" at a line's end
// joins the next line to "Jürgen", but without that parameter a final "=" is plain text. The lone
// byte E9 is not valid UTF-8 and still has to come out as "é".
INSTANTIATE_TEST_SUITE_P(
    Cases, VCardRead,
    ::testing::Values(
        // The format's own example (RFC 6350, 8), folded and escaped.
        ReadCase{"Version4", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Simon Perreault\r\nN:Perreault;Simon;;;ing. jr,M.Sc.\r\n"
                             "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n Quebec;QC;G1V 2M2;Canada\r\n"
                             "NOTE:Erste Zeile\\nzweite\\, mit Komma\\; und \\\\\r\nCATEGORIES:Arbeit,Tanz\\, Salsa\r\n"
                             "END:VCARD\r\n",
                 {u"Simon Perreault|Quebec|Erste Zeile\nzweite, mit Komma; und \\|Arbeit,Tanz, Salsa|"_s}},
        ReadCase{"ManyCardsAndNameFromN", "BEGIN:VCARD\nVERSION:3.0\nN:Weiß;Jörg;;;\nEND:VCARD\n"
                                          "BEGIN:VCARD\nVERSION:3.0\nFN:Lena\nitem1.ADR:;;;Köln;;;\nEND:VCARD\n",
                 {u"Jörg Weiß||||"_s, u"Lena|Köln|||"_s}},
        ReadCase{"QuotedPrintableWithSoftBreaks",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=\r\n=C3=BCrgen;;;\r\n"
                 "NOTE;ENCODING=QUOTED-PRINTABLE:Caf=E9 =\r\nam See\r\nEND:VCARD\r\n",
                 {u"Jürgen Müller||Café am See||"_s}},
        ReadCase{"OnlyAQuotedPrintableParameterJoinsLines",
                 "BEGIN:VCARD\nVERSION:2.1\nFN:QUOTED-PRINTABLE=\nNOTE:zwei\nEND:VCARD\n",
                 {u"QUOTED-PRINTABLE=||zwei||"_s}},
        ReadCase{"DecodedLineBreaksBecomeOne",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Eva\r\nNOTE;ENCODING=QUOTED-PRINTABLE:eins=0D=0Azwei=0Ddrei\r\n"
                 "END:VCARD\r\n",
                 {u"Eva||eins\nzwei\ndrei||"_s}},
        ReadCase{"Base64PhotoFolded",
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Mia\r\nPHOTO;ENCODING=b;TYPE=PNG:" + png.toBase64().left(10)
                     + "\r\n " + png.toBase64().mid(10) + "\r\nEND:VCARD\r\n",
                 {u"Mia||||.png"_s}},
        ReadCase{"DataUriPhoto", "BEGIN:VCARD\nVERSION:4.0\nFN:Nora\nPHOTO:data:image/png;base64," + png.toBase64()
                                     + "\nEND:VCARD\n",
                 {u"Nora||||.png"_s}},
        ReadCase{"NetworkPhotoIsNotFetched", "BEGIN:VCARD\nVERSION:4.0\nFN:Ida\nPHOTO:http://example.org/a.png\nEND:VCARD\n",
                 {u"Ida||||"_s}},
        ReadCase{"AgentCardInsideIsNotAContact",
                 "BEGIN:VCARD\nVERSION:2.1\nFN:Eva\nAGENT:\nBEGIN:VCARD\nFN:Sekretär\nEND:VCARD\nEND:VCARD\n",
                 {u"Eva||||"_s}}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct Hostile {
    const char* name;
    QByteArray file;
    // The whole message is compared, so both its wording and the line number in it are fixed here.
    QString message;
    friend void PrintTo(const Hostile& c, std::ostream* out) { *out << c.name; }
};

class VCardRefused : public ::testing::TestWithParam<Hostile> {};

TEST_P(VCardRefused, SaysWhyAndWhere)
{
    try {
        (void)vcard::read(GetParam().file, QString());
        // Without this a reader that accepts the file would pass the test, as nothing would reach
        // the catch block.
        ADD_FAILURE() << "read passed";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VCardRefused,
    ::testing::Values(
        Hostile{"PhotoThatIsNoPicture", "BEGIN:VCARD\nFN:A\nPHOTO;ENCODING=b:" + QByteArray("MZ\x90\0 program").toBase64()
                                            + "\nEND:VCARD\n",
                u"Ein Foto der vCard-Datei ist kein Bild (Zeile 3)."_s},
        Hostile{"HugeFoldedLine", "BEGIN:VCARD\nNOTE:" + QByteArray(vcard::maxLineBytes / 2, 'x') + "\n "
                                      + QByteArray(vcard::maxLineBytes / 2 + 1, 'x') + "\nEND:VCARD\n",
                u"Eine Zeile der vCard-Datei ist länger als 16 MB (Zeile 2)."_s},
        Hostile{"DeepCards", QByteArray("BEGIN:VCARD\n").repeated(4) + "END:VCARD\n",
                u"Die vCard-Datei verschachtelt Karten zu tief (Zeile 4)."_s},
        Hostile{"DeepGroups", "BEGIN:VCARD\na.b.c.FN:x\nEND:VCARD\n",
                u"Die vCard-Datei verschachtelt Gruppen zu tief (Zeile 2)."_s},
        Hostile{"NeverEnded", "BEGIN:VCARD\nFN:x\n", u"Die letzte vCard der Datei wird nicht beendet (END:VCARD fehlt)."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

class ContactImport : public RecordTest {};

// Duplicates are shown and skipped unless chosen; every new person earns its
// points, gets its tags and its picture from a file beside the vCard.
TEST_F(ContactImport, ShowsDuplicatesAndAddsWhatIsChosen)
{
    // Lena has a place and Mia has none, which leads to the two different duplicate texts in the
    // preview.
    addPerson(u"Lena"_s, {{u"location"_s, u"Köln"_s}});
    addPerson(u"Mia"_s);
    writeFile(world.path(u"mia.png"_s), png);
    // Four cards: one equal in name and place, one equal in name except for case, one new, and one
    // that repeats the new one within the same file.
    writeFile(world.path(u"kontakte.vcf"_s),
              "BEGIN:VCARD\nVERSION:3.0\nFN:Lena\nADR:;;;Köln;;;\nEND:VCARD\n"
              "BEGIN:VCARD\nVERSION:3.0\nFN:mia\nPHOTO;VALUE=uri:mia.png\nCATEGORIES:Tanz\nEND:VCARD\n"
              "BEGIN:VCARD\nVERSION:4.0\nFN:Zoë\nNOTE:neu\nCATEGORIES:Tanz,Kino\nEND:VCARD\n"
              "BEGIN:VCARD\nVERSION:4.0\nFN:Zoë\nEND:VCARD\n");
    const QList<vcard::Contact> contacts = vcard::readFile(world.path(u"kontakte.vcf"_s));
    QStringList preview;
    for (const AppDatabase::ContactPreview& row : db().previewContacts(contacts))
        preview << QString::number(row.line) + u'|' + row.name + u'|' + row.duplicate;
    EXPECT_EQ(preview, (QStringList{u"1|Lena|Gleicher Name und Ort"_s, u"6|mia|Gleicher Name"_s, u"12|Zoë|"_s,
                                    u"18|Zoë|Gleicher Name"_s}));

    const qint64 before = earned();
    // The set holds positions in the list, counted from 0, of duplicates to import anyway.
    // Position 1 is "mia", so she and the first Zoë are added, while Lena and the second Zoë are
    // skipped.
    const AppDatabase::CsvImportResult result = db().importContacts(contacts, {1});
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.skipped, 2);
    // Each new person earns what the two added by the dialog earned.
    EXPECT_EQ(sql::scalarInt(db().db(), "SELECT count(*) FROM activity_log WHERE action='person_added'"), 4);
    // Two of the four logged rows are older than the value in before, so half of the sum is what
    // the import must have added.
    EXPECT_EQ(earned() - before, sql::scalarInt(db().db(), "SELECT sum(points) FROM activity_log "
                                                           "WHERE action='person_added'") / 2);
    // The comparison is exact in case, so the "Mia" added above does not count. The chosen
    // duplicate became a person of its own, and idOf below finds just her.
    ASSERT_EQ(sql::scalarInt(db().db(), "SELECT count(*) FROM persons WHERE name='mia'"), 1);
    const QString mia = idOf(u"persons"_s, u"mia"_s);
    EXPECT_EQ(readFile(rowOf(u"persons"_s, mia).value(u"profile_image"_s).toString()), png);
    const QString zoe = idOf(u"persons"_s, u"Zoë"_s);
    // Only the first of the two Zoë cards has a note, so this also tells which of them was stored.
    EXPECT_EQ(rowOf(u"persons"_s, zoe).value(u"notes"_s).toString(), u"neu"_s);
    QStringList tags;
    for (const Row& tag : db().tagsForPerson(zoe))
        tags << tag.value(u"name"_s).toString();
    EXPECT_EQ(tags, (QStringList{u"Kino"_s, u"Tanz"_s}));
    // Both imported persons carry this tag, yet they share one row.
    EXPECT_EQ(sql::scalarInt(db().db(), "SELECT count(*) FROM tags WHERE name='Tanz'"), 1);
}

// Cards are stored a batch at a time, each announced: a failure keeps the
// batches before it, their points included, and names how many persons it kept.
TEST_F(ContactImport, StoresInBatchesAndKeepsThoseBeforeAFailure)
{
    QList<vcard::Contact> contacts;
    // 250 is no multiple of the batch size of 100, so the last batch is a short one of 50. The
    // names all differ, or cards would be skipped as duplicates.
    for (int i = 0; i < 250; ++i) {
        vcard::Contact contact;
        contact.line = i + 1;
        contact.name = u"Karte "_s + QString::number(i);
        contacts.append(contact);
    }
    QList<qsizetype> done;
    QList<qint64> storedThen;
    const auto count = [&] { return sql::scalarInt(db().db(), "SELECT count(*) FROM persons"); };
    const qint64 before = count();
    // The callback gets the running total, not the size of the batch. It counts the rows itself at
    // that moment, so a report made ahead of the inserts would show up in storedThen.
    const AppDatabase::CsvImportResult result = db().importContacts(contacts, {}, [&](qsizetype stored) {
        done << stored;
        storedThen << count() - before;
    });
    EXPECT_EQ(result.imported, 250);
    EXPECT_EQ(done, (QList<qsizetype>{100, 200, 250}));
    EXPECT_EQ(storedThen, (QList<qint64>{100, 200, 250})) << "each batch is committed before it is counted";

    // The first import stored the old names; unchanged, every card would now be skipped as a
    // duplicate and the trigger would never fire.
    for (vcard::Contact& contact : contacts)
        contact.name += u" neu"_s;
    // Card 150 lies in the second batch, positions 100 to 199, so 50 persons of that batch are
    // already inserted when it fails and have to be rolled back. A TEMP trigger belongs to this
    // connection and is not written to the database file.
    sql::exec(db().db(), "CREATE TEMP TRIGGER full BEFORE INSERT ON persons WHEN new.name='Karte 150 neu' "
                         "BEGIN SELECT RAISE(ABORT,'database or disk is full'); END");
    // This counts log rows, not points: one row for each person stored.
    const qint64 points = sql::scalarInt(db().db(), "SELECT count(*) FROM activity_log");
    try {
        (void)db().importContacts(contacts, {});
        ADD_FAILURE() << "the failing card went unnoticed";
    } catch (const StoreError& failure) {
        // Only the end is compared, since the text before it depends on the cause of the failure.
        EXPECT_TRUE(failure.message().endsWith(u" 100 Profile wurden bis dahin importiert."_s))
            << failure.message().toStdString();
    }
    // 250 from the first import and 100 from the second one's first batch. The third batch is not
    // tried after the failure.
    EXPECT_EQ(count() - before, 350) << "the batch before the failing one stays, the failing one goes";
    EXPECT_EQ(sql::scalarInt(db().db(), "SELECT count(*) FROM activity_log") - points, 100);
}

// What the export writes, the import reads back.
TEST_F(ContactImport, ReadsTheExportsCardsBack)
{
    // The name and one category contain separators that must be escaped, and the note has 184
    // characters with umlauts and line breaks, well beyond the 75 octets after which vCard lines
    // should be folded.
    formats::Card card{u"1"_s, u"Zoë; \"Z\", die Zweite"_s, u"Genève"_s, QString(u"Notiz äöü\nzweite Zeile "_s).repeated(8),
                       {u"Tanz, Salsa"_s, u"Kino"_s}, png, u"image/png"_s};
    // The same card twice gives two contacts: reading does not merge duplicates, that is left to
    // the import.
    const QList<vcard::Contact> back = vcard::read(formats::vcardFile({card, card}), QString());
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).name, card.name);
    EXPECT_EQ(back.at(0).place, card.place);
    // The repeated text ends in a space, which does not survive the way back.
    EXPECT_EQ(back.at(0).note, card.note.trimmed());
    EXPECT_EQ(back.at(0).categories, card.categories);
    EXPECT_EQ(back.at(0).photo, png);
}

} // namespace
} // namespace flirtdex::test
