// The CSV dialect and the import of old person lists.
#include "support/world.h"

#include "data/backup/csv.h"
#include "data/backup/person_import.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// A text and the rows it must give. PrintTo makes a failure show the case's name instead of a dump
// of the struct's bytes.
struct Dialect {
    const char* name;
    QString text;
    QList<QStringList> rows;
    friend void PrintTo(const Dialect& c, std::ostream* out) { *out << c.name; }
};

class CsvDialect : public ::testing::TestWithParam<Dialect> {};

TEST_P(CsvDialect, SplitsRowsAndCells)
{
    EXPECT_EQ(csv::rows(GetParam().text), GetParam().rows);
    // A file is read in blocks: a cut anywhere, even between the two quotes of
    // a doubled one or between CR and LF, gives the same rows.
    QList<QStringList> piecewise;
    const auto keep = [&piecewise](QStringList&& row) { piecewise.append(std::move(row)); };
    csv::Parser parser;
    for (const QChar c : GetParam().text)
        parser.feed(QStringView(&c, 1), keep);
    // The last row may have no line end, as in "a,b\rc,d": only finish() tells the parser that
    // "c,d" is complete.
    parser.finish(keep);
    EXPECT_EQ(piecewise, GetParam().rows);
}

// Rules worth knowing before touching the parser: a quote may open in the middle of a cell, so
// ab"c,d"e,f is the two cells "abc,de" and "f". A row whose cells are all empty is dropped, but a
// single blank makes a cell count as content.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvDialect,
    ::testing::Values(
        Dialect{"LineFeeds", u"a,b\nc,d\n"_s, {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        Dialect{"CarriageReturnLineFeeds", u"a,b\r\nc,d\r\n"_s, {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        Dialect{"CarriageReturns", u"a,b\rc,d"_s, {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        Dialect{"QuotedCommaQuoteAndLineBreak", u"\"x, \"\"y\"\"\r\nz\",2\n"_s, {{u"x, \"y\"\r\nz"_s, u"2"_s}}},
        Dialect{"QuoteInTheMiddleOfACell", u"ab\"c,d\"e,f"_s, {{u"abc,de"_s, u"f"_s}}},
        Dialect{"CellsAreNotTrimmed", u" a , b "_s, {{u" a "_s, u" b "_s}}},
        Dialect{"LineOfCommasIsDropped", u"a\n,,\n\nb"_s, {{u"a"_s}, {u"b"_s}}},
        Dialect{"BlankCellIsContent", u"a\n \n"_s, {{u"a"_s}, {u" "_s}}},
        Dialect{"ShortAndLongRows", u"a,b,c\nd\n"_s, {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s}}},
        Dialect{"EmptyText", QString(), {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Starts each test with an active Cleo and a Bea in the trash, since the import treats their names
// differently: an active name blocks a row, a trashed one does not.
class CsvImport : public ::testing::Test {
protected:
    CsvImport()
    {
        sqlite3* db = world.db().db();
        sql::exec(db, "INSERT INTO persons(id,alias,name,created_at,updated_at) VALUES('c','c','Cleo','t','t')");
        // A set deleted_at is what puts Bea in the trash.
        sql::exec(db, "INSERT INTO persons(id,alias,name,created_at,updated_at,deleted_at) "
                      "VALUES('b','b','Bea','t','t','t')");
    }

    // Goes through a real file, as the import takes a path. A StoreError passes on to the caller.
    AppDatabase::CsvImportResult import(const QByteArray& bytes)
    {
        const QString path = world.path(u"list.csv"_s);
        writeFile(path, bytes);
        return world.db().importPersonsCsv(path);
    }

    // Name, place and status name of the persons the import created, in order.
    QStringList imported()
    {
        // The LEFT JOIN keeps persons without a status, and '-' stands for a missing value.
        // Leaving out the ids b and c hides the fixture's own persons, so a newly imported Bea
        // still shows up; rowid gives the order of insertion.
        sql::Statement rows(world.db().db(),
                            "SELECT p.name, coalesce(p.location,'-'), coalesce(s.name,'-'), p.alias, p.id "
                            "FROM persons p LEFT JOIN statuses s ON s.id=p.status_id "
                            "WHERE p.id NOT IN ('b','c') ORDER BY p.rowid");
        QStringList result;
        while (rows.step()) {
            // The alias must be built from the new id, even when the list has an alias column: an
            // "Ali" from there ends up as the name.
            EXPECT_EQ(rows.text(3), u"_anonymous_"_s + rows.text(4));
            result << rows.text(0) + u'|' + rows.text(1) + u'|' + rows.text(2);
        }
        return result;
    }

    World world;
};

// The text as UTF-16 bytes, little or big endian, with or without byte order mark.
QByteArray utf16(const QString& text, bool bigEndian, bool mark)
{
    QByteArray bytes;
    // The mark is added as a character before encoding, so it takes the byte order of the text: FF
    // FE for little endian, FE FF for big endian.
    const QString marked = (mark ? QString(QChar(0xFEFF)) : QString()) + text;
    for (const QChar c : marked) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // For "ö", U+00F6, this gives F6 00 in little endian and 00 F6 in big endian.
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// The persons are written as imported() returns them, "name|place|status" with '-' for nothing.
struct ImportCase {
    const char* name;
    QByteArray file;
    int imported;
    int skipped;
    QStringList persons;
    friend void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }
};

class CsvImportCases : public CsvImport, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(CsvImportCases, CreatesThePersons)
{
    const int before = world.db().changes();
    const AppDatabase::CsvImportResult result = import(GetParam().file);
    EXPECT_EQ(result.imported, GetParam().imported);
    EXPECT_EQ(result.skipped, GetParam().skipped);
    EXPECT_EQ(imported(), GetParam().persons);
    // The change counter moves once for a whole import, however many rows it stored, and not at
    // all when it stored none, as with HeaderOnly.
    EXPECT_EQ(world.db().changes(), before + (result.imported > 0 ? 1 : 0));
}

// Some cases traced: "cleo" is skipped because names are compared without regard to case, while
// "Bea" passes as her namesake is in the trash. A file that is not valid UTF-8 is read as
// Windows-1252, so a lone C3 at the very end becomes "Ã". In UnclosedQuote the quote before Berlin
// would swallow everything after it; instead Anna's row is given up and reading resumes at Bea's,
// where ""Wien is an empty quoted part followed by plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportCases,
    ::testing::Values(
        ImportCase{"PlaceAndStatus", "Name,Ort,Status\nAnna,Berlin,dating\n", 1, 0, {u"Anna|Berlin|Dating"_s}},
        ImportCase{"UnknownStatusAndNoPlace", "Status,Name\nnone,Anna\n", 1, 0, {u"Anna|-|-"_s}},
        ImportCase{"ByteOrderMarkAndPaddedHeader", "\xEF\xBB\xBF Name ,ORT\r\nAnna, Köln \r\n", 1, 0,
                   {u"Anna|Köln|-"_s}},
        ImportCase{"SameNameTwiceInTheFile", "name\nAnna\nANNA\n", 1, 1, {u"Anna|-|-"_s}},
        ImportCase{"ActiveNameSkippedTrashedImported", "name\ncleo\nBea\n", 1, 1, {u"Bea|-|-"_s}},
        ImportCase{"AliasWhenTheNameIsEmpty", "Alias,Name\nAli,\n,Nora\n", 2, 0, {u"Ali|-|-"_s, u"Nora|-|-"_s}},
        ImportCase{"BlankRowHasNoName", "Name\n \nAnna\n", 1, 1, {u"Anna|-|-"_s}},
        ImportCase{"QuotedNameWithCommaAndLineBreak", "Name,Ort\n\"Doe, \"\"J\"\"\nJr\",x\n", 1, 0,
                   {u"Doe, \"J\"\nJr|x|-"_s}},
        ImportCase{"HeaderOnly", "Name\n", 0, 0, {}},
        // What spreadsheets write: semicolons or tabs, and encodings other than UTF-8.
        ImportCase{"SemicolonsOfAGermanSpreadsheet", "NAME;Ort;Status\r\n\"M\xC3\xBCller; A\";K\xC3\xB6ln, Nord;dating\r\n", 1, 0,
                   {u"Müller; A|Köln, Nord|Dating"_s}},
        ImportCase{"Tabs", "Name\tOrt\nAnna\tRom, Italien\n", 1, 0, {u"Anna|Rom, Italien|-"_s}},
        ImportCase{"Windows1252", "Name;Ort\nJ\xFCrgen \x80;K\xF6ln\n", 1, 0, {u"Jürgen €|Köln|-"_s}},
        ImportCase{"CutOffSequenceIsWindows1252", "Name\nAnna\nB\xC3", 2, 0, {u"Anna|-|-"_s, u"BÃ|-|-"_s}},
        ImportCase{"Utf16WithMark", utf16(u"Name;Ort\r\nAnna;Köln\r\n"_s, false, true), 1, 0, {u"Anna|Köln|-"_s}},
        ImportCase{"Utf16BigEndianWithoutMark", utf16(u"Name,Ort\nZoë,Genève\n"_s, true, false), 1, 0,
                   {u"Zoë|Genève|-"_s}},
        // A quote never closed costs its own row only.
        ImportCase{"UnclosedQuote", "Name,Ort\nAnna,\"Berlin\nBea,Rom\nCara,\"\"Wien\n", 2, 1,
                   {u"Bea|Rom|-"_s, u"Cara|Wien|-"_s}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A file that must be refused as a whole, with the exact message of the StoreError.
struct Broken {
    const char* name;
    QByteArray file;
    QString message;
    friend void PrintTo(const Broken& c, std::ostream* out) { *out << c.name; }
};

class CsvImportRefused : public CsvImport, public ::testing::WithParamInterface<Broken> {};

TEST_P(CsvImportRefused, FailsBeforeStoringAnything)
{
    const int before = world.db().changes();
    try {
        (void)import(GetParam().file);
        // Without this an import that wrongly succeeds with no rows would pass the checks below.
        ADD_FAILURE() << "import passed";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    EXPECT_EQ(imported(), QStringList());
    // Nothing was stored, so the counter must not announce a change either.
    EXPECT_EQ(world.db().changes(), before);
}

// "Vorname" shows that a header merely containing "name" is not enough. OddUtf16 gives its length
// because the text holds zero bytes, at which a plain literal would end: 2 bytes of mark, 8 for
// "Name" and a single one for the line feed, which leaves half a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportRefused,
    ::testing::Values(
        Broken{"NoNameInTheSemicolonHeader", "Vorname;Ort\nAnna;Berlin\n", u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s},
        Broken{"NoNameColumn", "Ort,Status\nBerlin,Dating\n", u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s},
        Broken{"EmptyFile", "", u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s},
        Broken{"OddUtf16", QByteArray("\xFF\xFEN\0a\0m\0e\0\n", 11), u"Die CSV-Datei ist kein gültiger UTF-16-Text."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A database error in the middle of a long file: every row before the failing
// one stays stored, whether SQLite undid only the statement or the whole
// transaction, and the screens are told about them.
class CsvImportFailure : public CsvImport, public ::testing::WithParamInterface<const char*> {};

TEST_P(CsvImportFailure, KeepsTheRowsBeforeTheFailingRow)
{
    // The trigger makes the database itself fail at one row; the parameter is the way SQLite
    // reacts, from undoing the statement to rolling back the transaction.
    sql::exec(world.db().db(), QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON persons WHEN NEW.name='Boom' "
                                              "BEGIN SELECT RAISE(%1, 'boom'); END")
                                   .arg(QString::fromUtf8(GetParam())));
    QByteArray file = "Name\n";
    for (int i = 0; i < 2500; ++i)
        file += "Person " + QByteArray::number(i) + '\n';
    // "After" shows that the import stops at the failing row: with exactly 2500 persons, the last
    // being number 2499, it cannot have been stored.
    file += "Boom\nAfter\n";
    const int before = world.db().changes();
    EXPECT_THROW((void)import(file), StoreError);
    const QStringList persons = imported();
    // Fatal, since last() must not be called on an empty list.
    ASSERT_EQ(persons.size(), 2500);
    EXPECT_EQ(persons.last(), u"Person 2499|-|-"_s);
    // The import threw, yet the stored rows are still announced, and only once.
    EXPECT_EQ(world.db().changes(), before + 1);
    // The store is usable afterwards: no transaction was left open.
    EXPECT_NO_THROW(world.db().setSetting(u"probe"_s, u"1"_s));
}

INSTANTIATE_TEST_SUITE_P(Raise, CsvImportFailure, ::testing::Values("ABORT", "FAIL", "ROLLBACK"));

// The file is read a block at a time and the names go to the database: 2
// million rows of one column take no more memory than a few.
TEST_F(CsvImport, MemoryStaysBoundedAtAnyFileSize)
{
    const QString path = world.path(u"long.csv"_s);
    QByteArray file = "Name\n";
    // All rows share one name, so the first is imported and the other 1,999,999 are skipped as
    // repeats.
    for (int row = 0; row < 2'000'000; ++row)
        file += "x\n";
    writeFile(path, file);
    // Lets go of the test's own copy, 4,000,005 bytes, so that it is not held while the import is
    // measured.
    file.clear();
    file.squeeze();
    // A negative value from either helper means that there is nothing to measure, so the test is
    // skipped rather than passed.
    if (resetPeakMemory() < 0 || peakMemory() < 0)
        GTEST_SKIP() << "the peak memory of a process cannot be read here";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so the peak says nothing here";
#endif
    const qint64 before = peakMemory();
    const AppDatabase::CsvImportResult result = world.db().importPersonsCsv(path);
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.skipped, 1'999'999);
    // The allowance is 64 MiB on top of the peak before the import.
    EXPECT_LT(peakMemory() - before, qint64(64) << 20);
}

// The window stores a list a few rows at a time: the steps must store what
// one run stores, with names repeated across steps, and tell the screens once.
TEST_F(CsvImport, StepsStoreWhatOneRunStores)
{
    const QString path = world.path(u"list.csv"_s);
    // Six rows, three of them skipped: "cleo" is active already, "ANNA" repeats the first row
    // although it comes in a later step, and the last has only a blank for a name.
    writeFile(path, "Name,Status\nAnna,dating\ncleo,\nNora,\nANNA,\nBea,Dating\n ,\n");
    PersonListImport import(world.db(), readPersonList(path));
    const int before = world.db().changes();
    for (int step = 1; !import.finished(); ++step) {
        import.storeNext(1);
        // The minimum allows for a seventh call that finds no row left and only finishes the
        // import.
        EXPECT_EQ(import.handled(), std::min(step, 6));
        // The counter must stay still until the step that finishes, or the screens would reload
        // after each step.
        EXPECT_EQ(world.db().changes(), before + (import.finished() ? 1 : 0));
    }
    EXPECT_EQ(import.result().imported, 3);
    EXPECT_EQ(import.result().skipped, 3);
    EXPECT_EQ(imported(), QStringList({u"Anna|-|Dating"_s, u"Nora|-|-"_s, u"Bea|-|Dating"_s}));
}

// A world switch between two steps ends the import: the rest of the list never
// lands in the other world, and the rows stored before are reported.
TEST_F(CsvImport, AnotherWorldEndsTheImport)
{
    const QString path = world.path(u"list.csv"_s);
    writeFile(path, "Name\nAnna\nNora\n");
    PersonListImport import(world.db(), readPersonList(path));
    import.storeNext(1);
    world.db().useDemoMode(true);
    // Taken after the switch, so that only the failing step below is counted.
    const int before = world.db().changes();
    EXPECT_THROW(import.storeNext(1), StoreError);
    // Finished here means ended, not complete: Nora's row was never stored.
    EXPECT_TRUE(import.finished());
    EXPECT_EQ(world.db().changes(), before + 1);
    // Asked while demo mode is still on, so this looks into the world that was switched to.
    EXPECT_EQ(sql::scalarInt(world.db().db(), "SELECT count(*) FROM persons WHERE name IN ('Anna','Nora')"), 0);
    world.db().useDemoMode(false);
    // Back in the first world, Anna from the step before the switch is still there.
    EXPECT_EQ(imported(), QStringList({u"Anna|-|-"_s}));
}

// Every skipped or doubtful row is named with the line it begins on, also
// behind a quoted line break and a quote never closed.
TEST_F(CsvImport, NamesEverySkippedAndDoubtfulRowWithItsLine)
{
    const QString path = world.path(u"list.csv"_s);
    writeFile(path, "Name;Status\r\n\"Ann\r\na\";dating\r\n;dating\r\ncleo\r\n\"ann\r\na\"\r\n"
                    "Nora;Unbekannt\r\nBea;dating;zu viel\r\nEva;\"offen\r\nIda\r\n");
    const PersonListFile list = readPersonList(path);
    EXPECT_EQ(list.delimiter, u';');
    EXPECT_EQ(list.dataRows, 8);
    // Fatal, because the preview is indexed below.
    ASSERT_EQ(list.preview.size(), personListPreviewRows);
    EXPECT_EQ(list.preview.at(0).line, 2);
    EXPECT_EQ(list.preview.at(0).name, u"Ann\r\na"_s);
    EXPECT_EQ(list.preview.at(0).status, u"dating"_s);
    EXPECT_EQ(list.preview.at(4).line, 8);

    const AppDatabase::CsvImportResult result = world.db().importPersonsCsv(path);
    QStringList issues;
    for (const auto& issue : result.issues)
        issues << QString::number(issue.line) + (issue.skipped ? u" skipped: "_s : u" imported: "_s) + issue.reason;
    // In order of lines. A doubtful row is still imported: an unknown status is left out, and a
    // surplus cell is ignored.
    EXPECT_EQ(issues, (QStringList{u"4 skipped: Die Zeile hat keinen Namen."_s,
                                   u"5 skipped: Ein aktives Profil mit diesem Namen gibt es schon."_s,
                                   u"6 skipped: Der Name steht schon in einer früheren Zeile."_s,
                                   u"8 imported: Diesen Status gibt es nicht; das Profil wird ohne Status importiert."_s,
                                   u"9 imported: Die Zeile hat mehr Zellen als die Kopfzeile."_s,
                                   u"10 skipped: Ein Anführungszeichen wird nicht geschlossen."_s}));
    // Imported and skipped rows add up to the eight data rows; the two doubtful ones count as
    // imported.
    EXPECT_EQ(result.imported, 4);
    EXPECT_EQ(result.skipped, 4);
    EXPECT_EQ(imported(), (QStringList{u"Ann\r\na|-|Dating"_s, u"Nora|-|-"_s, u"Bea|-|Dating"_s, u"Ida|-|-"_s}));
}

} // namespace
} // namespace flirtdex::test
