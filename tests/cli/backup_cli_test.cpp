// flirtdex-cli backup and import-csv, run as the built program in a copy of
// the portable folder.
#include "support/world.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the command-line program as a child process and checks its exit status, output and the
// files it leaves behind. Test setup fills a temporary folder with the files the program needs,
// and each test then puts its own input files there and passes their absolute paths as arguments.
// What one command writes is the starting point of the next, so the order of calls within a test
// matters. The parameterised cases at the end share the same setup and cover commands that must
// fail.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

class BackupCli : public ::testing::Test {
protected:
    // Copies file by file, so a directory without files does not appear in the copy. Each test
    // gets its own copy, which lets it damage or replace the journal without affecting another
    // test.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString portable = QStringLiteral(FLIRTDEX_PORTABLE_DIR);
        QDirIterator it(portable, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // Keeps the part after the portable folder, leading slash included: with /p as that
            // folder, /p/portable_data/x becomes <folder>/portable_data/x. This relies on
            // FLIRTDEX_PORTABLE_DIR having no trailing slash.
            const QString target = folder.path() + source.mid(portable.size());
            // QFile::copy does not create missing directories, so the parent has to exist first.
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(source, target));
            QFile::setPermissions(target, QFile(source).permissions());
        }
    }

    // Blocks until the program ends, for at most 60 seconds; a timeout marks the test as failed
    // but does not stop it. Both streams are trimmed, so callers compare text without the final
    // newline.
    CliRun cli(const QStringList& arguments)
    {
        QProcess process;
        process.start(folder.path() + u"/flirtdex-cli"_s, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    QString path(const QString& relative) const { return folder.path() + u'/' + relative; }

    QTemporaryDir folder;
};

// A damaged journal is kept aside and replaced by a backup; a journal whose
// lock no PIN opens is replaced too. Neither needs the PIN, and a backup that
// fails its checks changes nothing.
TEST_F(BackupCli, RestoresOverADamagedOrUnopenableJournal)
{
    // Anna goes in before the export, so finding her after each restore shows that the data came
    // from the backup.
    ASSERT_EQ(cli({u"add-person"_s, u"--name"_s, u"Anna"_s}).status, 0);
    const QString backup = path(u"journal.kfxbackup"_s);
    ASSERT_EQ(cli({u"backup"_s, u"export"_s, backup}).status, 0);
    const QString database = path(u"portable_data/flirtdex.sqlite"_s);

    // The second round starts from the journal that the first one restored. Damage has to come
    // first, because its check expects exactly one file set aside in the folder.
    for (const char* fault : {"damaged", "broken lock"}) {
        SCOPED_TRACE(fault);
        if (QByteArray(fault) == "damaged") {
            // SQLite keeps recent changes in these side files. They go too, so that no remains of
            // the old database lie beside the overwritten one.
            QFile::remove(database + u"-wal"_s);
            QFile::remove(database + u"-shm"_s);
            writeFile(database, QByteArray(8192, 'x'));
        } else {
            // The store lives only in this block, so it is closed before the file's bytes are read
            // below and before the program opens the journal.
            AppDatabase store(folder.path());
            store.setSettings({{u"pin_salt"_s, u"AAAAAAAAAAAAAAAAAAAAAA=="_s}, {u"pin_hash"_s, u"not base64!"_s}});
        }
        // Taken after the fault is in place: the refused restore must leave exactly these bytes,
        // and the damaged file set aside must still hold them.
        const QByteArray before = readFile(database);
        ASSERT_NE(cli({u"info"_s}).status, 0);
        writeFile(path(u"invalid.kfxbackup"_s), "no archive");
        EXPECT_EQ(cli({u"backup"_s, u"restore"_s, path(u"invalid.kfxbackup"_s)}).status, 1);
        EXPECT_EQ(readFile(database), before);

        const CliRun restored = cli({u"backup"_s, u"restore"_s, backup});
        ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
        if (QByteArray(fault) == "damaged") {
            const QStringList aside = QDir(path(u"portable_data"_s)).entryList({u"flirtdex_beschaedigt_*.sqlite"_s});
            // An assertion that ends the test, since first() below needs a non-empty list.
            ASSERT_EQ(aside.size(), 1);
            EXPECT_TRUE(restored.out.contains(aside.first())) << restored.out.toStdString();
            EXPECT_EQ(readFile(path(u"portable_data/"_s + aside.first())), before);
        }
        const CliRun persons = cli({u"persons"_s});
        EXPECT_EQ(persons.status, 0) << persons.err.toStdString();
        EXPECT_TRUE(persons.out.contains(u"Anna"_s));
    }
}

TEST_F(BackupCli, ExportsInspectsAndRestores)
{
    writeFile(path(u"portable_data/media/a.jpg"_s), "picture");
    // Without a path the program picks the file name itself and prints only that path, so the
    // output can be used directly as a file name.
    const CliRun safety = cli({u"backup"_s, u"export"_s});
    ASSERT_EQ(safety.status, 0) << safety.err.toStdString();
    EXPECT_TRUE(safety.out.startsWith(path(u"portable_data/backups/kfx_"_s))) << safety.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(safety.out));

    const CliRun automatic = cli({u"backup"_s, u"export"_s, u"--automatic"_s});
    EXPECT_TRUE(automatic.out.startsWith(path(u"portable_data/backups/auto_"_s))) << automatic.out.toStdString();

    const QString chosen = path(u"saved/mine.kfxbackup"_s);
    EXPECT_EQ(cli({u"backup"_s, u"export"_s, chosen}).out, chosen);

    const CliRun inspected = cli({u"backup"_s, u"inspect"_s, chosen});
    ASSERT_EQ(inspected.status, 0) << inspected.err.toStdString();
    // ordered_json keeps the keys in the order they were printed. The plain json type would sort
    // them, and the order check below would then fail.
    const auto info = nlohmann::ordered_json::parse(inspected.out.toStdString());
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"createdAt", "schemaVersion", "recordCount", "mediaCount"}));
    EXPECT_TRUE(info["createdAt"].is_string());
    EXPECT_EQ(info["schemaVersion"], 13);
    EXPECT_EQ(info["mediaCount"], 1);

    // With the picture gone, the last check can pass only if the restore wrote it back.
    QFile::remove(path(u"portable_data/media/a.jpg"_s));
    const CliRun restored = cli({u"backup"_s, u"restore"_s, chosen});
    ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
    // The record count comes from the inspection, so the test holds whatever number of records the
    // portable folder brings along.
    EXPECT_EQ(restored.out, u"Backup wiederhergestellt: "_s + QString::number(info["recordCount"].get<int>())
                                + u" Datensätze, 1 Mediendateien."_s);
    EXPECT_EQ(readFile(path(u"portable_data/media/a.jpg"_s)), "picture");
}

TEST_F(BackupCli, ImportsCsv)
{
    writeFile(path(u"list.csv"_s), "Name,Ort\nAnna,Berlin\nanna,Bonn\n");
    const CliRun run = cli({u"import-csv"_s, path(u"list.csv"_s)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              uR"({"imported":1,"skipped":1,"issues":[{"line":3,"reason":"Der Name steht schon in einer früheren Zeile.","skipped":true}]})"_s);
}

TEST_F(BackupCli, ExportsCsvAndVCardsIntoAFolder)
{
    ASSERT_EQ(cli({u"add-person"_s, u"--name"_s, u"Anna"_s}).status, 0);
    const CliRun run = cli({u"export"_s, path(u"out"_s)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList files = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(files.size(), 6);
    EXPECT_TRUE(files.contains(path(u"out/personen.vcf"_s)));
    EXPECT_TRUE(readFile(path(u"out/personen.csv"_s)).contains("Anna"));
    // Leaving out the folder is a usage error, status 2.
    EXPECT_EQ(cli({u"export"_s}).status, 2);
}

TEST_F(BackupCli, ImportsVCardsSkippingDuplicatesUnlessNamed)
{
    ASSERT_EQ(cli({u"add-person"_s, u"--name"_s, u"Anna"_s}).status, 0);
    writeFile(path(u"k.vcf"_s), "BEGIN:VCARD\nVERSION:4.0\nFN:Anna\nEND:VCARD\n"
                                "BEGIN:VCARD\nVERSION:4.0\nFN:Bea\nEND:VCARD\n"
                                "BEGIN:VCARD\nVERSION:4.0\nFN:anna\nEND:VCARD\n");
    const CliRun preview = cli({u"import-vcard"_s, u"--preview"_s, path(u"k.vcf"_s)});
    EXPECT_EQ(preview.out.split(u'\n', Qt::SkipEmptyParts).first(),
              uR"({"card":1,"line":1,"name":"Anna","place":"","duplicate":"Gleicher Name"})"_s);
    // The 3 is the card's position in the file. Card 1 is skipped as a duplicate, card 2 is new
    // and card 3 goes in despite its name, which gives two imported and one skipped.
    const CliRun run = cli({u"import-vcard"_s, u"--add-anyway"_s, u"3"_s, path(u"k.vcf"_s)});
    EXPECT_EQ(run.out, uR"({"imported":2,"skipped":1})"_s) << run.err.toStdString();
    EXPECT_EQ(cli({u"import-vcard"_s, u"--add-anyway"_s, u"x"_s, path(u"k.vcf"_s)}).status, 2);
}

struct Failure {
    const char* name;
    QStringList arguments;
    int status;
    QString message;  // the beginning of standard error
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Failure& c, std::ostream* out) { *out << c.name; }
};

class BackupCliFailure : public BackupCli, public ::testing::WithParamInterface<Failure> {};

TEST_P(BackupCliFailure, ReportsOnStandardError)
{
    writeFile(path(u"garbage.kfxbackup"_s), "no archive");
    writeFile(path(u"nameless.csv"_s), "Vorname;Ort\nAnna;Berlin\n");
    QStringList arguments;
    // A word with a dot is taken as a file in the test folder: "garbage.kfxbackup" becomes an
    // absolute path, "inspect" stays as it is. A new case cannot pass a dotted word that is not a
    // file name.
    for (const QString& word : GetParam().arguments)
        arguments << (word.contains(u'.') ? path(word) : word);
    const CliRun run = cli(arguments);
    EXPECT_EQ(run.status, GetParam().status);
    // Compares only the beginning, so a case can stop before text that varies. An empty message
    // would match anything.
    EXPECT_TRUE(run.err.startsWith(GetParam().message)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// Status 1 stands for a file that was read and refused, 2 for an incomplete command line. The
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupCliFailure,
    ::testing::Values(
        Failure{"InspectNoArchive", {u"backup"_s, u"inspect"_s, u"garbage.kfxbackup"_s}, 1, u"Die Datei „"_s},
        Failure{"RestoreNoArchive", {u"backup"_s, u"restore"_s, u"garbage.kfxbackup"_s}, 1, u"Die Datei „"_s},
        Failure{"CsvWithoutName", {u"import-csv"_s, u"nameless.csv"_s}, 1,
                u"Die CSV-Datei benötigt mindestens die Spalte „Name“."_s},
        Failure{"NoAction", {u"backup"_s}, 2, u"Aufruf: backup"_s},
        Failure{"InspectWithoutPath", {u"backup"_s, u"inspect"_s}, 2, u"Der Pfad der Backup-Datei fehlt."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace flirtdex::test
