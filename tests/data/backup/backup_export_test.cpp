// Writing backup files: format, checksums, retention and failed writes.
#include "backup_support.h"
#include "support/world.h"

#include "data/store/sqlite_wrap.h"
#include "data/backup/backup_format.h"
#include "data/backup/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;
using OrderedJson = nlohmann::ordered_json;

// The order counts, not just the names: the empty journal's export is compared with this list as a
// whole, so a table that moves, goes missing or is added fails the test. Tables come before those
// that refer to them, such as persons and tags before person_tags.
const QStringList tableOrder = {
    u"settings"_s,          u"statuses"_s,         u"tags"_s,           u"persons"_s,          u"person_tags"_s,
    u"rating_categories"_s, u"ratings"_s,          u"event_types"_s,    u"events"_s,           u"flirtdex_categories"_s,
    u"flirtdex_entries"_s,  u"achievements"_s,     u"custom_fields"_s,  u"custom_field_values"_s, u"saved_filters"_s,
    u"event_tags"_s,        u"flirtdex_tags"_s,    u"interview_questions"_s, u"interview_answers"_s,
    u"activity_log"_s,      u"store_purchases"_s,  u"personal_insiders"_s, u"negative_events"_s};

// What Python's zipfile, an independent reader, sees in an archive.
OrderedJson independentView(const QString& archive)
{
    // The upper 16 bits of external_attr hold the Unix mode. Only .json entries are decoded,
    // because pictures need not be valid UTF-8. The hash is taken over the unpacked bytes, and
    // infolist() follows the archive's directory, so an index into the result also tests the order
    // of entries.
    const QByteArray out = runTool(u"python3"_s, {u"-c"_s, uR"PY(
import hashlib, json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(json.dumps([{'name': i.filename, 'method': i.compress_type, 'mode': i.external_attr >> 16,
                   'time': list(i.date_time), 'sha': hashlib.sha256(z.read(i)).hexdigest(),
                   'text': z.read(i).decode('utf-8') if i.filename.endswith('.json') else ''}
                  for i in z.infolist()]))
)PY"_s, archive});
    return OrderedJson::parse(out.toStdString());
}

class BackupExport : public ::testing::Test {
protected:
    QString media(const QString& relative) const { return world.path(u"portable_data/media/"_s + relative); }
    World world;
};

TEST_F(BackupExport, EmptyJournalGivesTwoEntriesInTheFormat)
{
    const QString target = world.path(u"out/empty.kfxbackup"_s);
    EXPECT_EQ(world.db().exportBackup({.automatic = false, .destinationPath = target}), target);

    const OrderedJson entries = independentView(target);
    // An ASSERT, because the indexing below must not run on a shorter list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["name"], "backup.json");
    EXPECT_EQ(entries[1]["name"], "manifest.json");
    for (const auto& entry : entries) {
        EXPECT_EQ(entry["method"], 8);          // deflate
        EXPECT_EQ(entry["mode"], 0100644);      // regular file, rw-r--r--
        // DOS time counts in steps of two seconds, so 18:30:05.250 is stored as 18:30:04, while
        // createdAt in the data keeps the milliseconds.
        EXPECT_EQ(entry["time"], OrderedJson::parse("[2024,5,1,18,30,4]"));  // DOS time: even seconds
    }
    const OrderedJson data = OrderedJson::parse(entries[0]["text"].get<std::string>());
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.items())
        keys.push_back(key);
    // Ordered JSON keeps the keys as the file has them, so this also fixes their order and rules
    // out further keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"backupVersion", "createdAt", "schemaVersion", "data"}));
    EXPECT_EQ(data["backupVersion"], 2);
    EXPECT_EQ(data["createdAt"], "2024-05-01T18:30:05.250");
    EXPECT_EQ(data["schemaVersion"], 13);
    QStringList tables;
    for (const auto& [key, value] : data["data"].items())
        tables << QString::fromStdString(key);
    // The journal holds no persons or events here, yet their tables have to be present as keys.
    EXPECT_EQ(tables, tableOrder);
    // No white space beyond the texts' own: the compact dump of the same object.
    EXPECT_EQ(entries[0]["text"].get<std::string>(), data.dump());

    const OrderedJson manifest = OrderedJson::parse(entries[1]["text"].get<std::string>());
    // The checksum covers the unpacked backup.json, in the lower-case hex that Python's
    // hexdigest() gives. The media list is written even when it is empty.
    EXPECT_EQ(manifest.dump(), R"({"checksum":")" + entries[0]["sha"].get<std::string>()
                                   + R"(","algorithm":"SHA-256","media":[]})");
}

TEST_F(BackupExport, MediaFilesAreStoredWithTheirChecksums)
{
    // Written before a.png but expected after it: the media follow their paths, not the order in
    // which they were made.
    writeFile(media(u"x/y.jpg"_s), QByteArray(300000, 'y'));
    writeFile(media(u"a.png"_s), "picture");
    const QString target = world.db().exportBackup({.automatic = false, .destinationPath = world.path(u"m.kfxbackup"_s)});

    const OrderedJson entries = independentView(target);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"backup.json", "media/a.png", "media/x/y.jpg", "manifest.json"}));
    const OrderedJson manifest = OrderedJson::parse(entries[3]["text"].get<std::string>());
    EXPECT_EQ(manifest["checksum"], entries[0]["sha"]);
    ASSERT_EQ(manifest["media"].size(), 2u);
    // The media lie between the data and the manifest, so item i of the manifest belongs to entry
    // i + 1 of the archive.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(manifest["media"][i]["path"], entries[i + 1]["name"]);
        EXPECT_EQ(manifest["media"][i]["checksum"], entries[i + 1]["sha"]);
    }
    EXPECT_EQ(manifest["media"][1]["size"], 300000);
    // Hashing the original bytes again ties the checksum to the source file; the loop above only
    // shows that manifest and archive agree.
    EXPECT_EQ(manifest["media"][1]["checksum"], zipfile::Sha256::of(QByteArray(300000, 'y')).toStdString());

    if (haveTool(u"unzip"_s)) {
        EXPECT_TRUE(runTool(u"unzip"_s, {u"-t"_s, target}).contains("No errors detected"));
        const QString listing = QString::fromUtf8(runTool(u"zipinfo"_s, {target}));
        // Four entries, data, two pictures and manifest, each with the same mode and, in the next
        // line, deflate at its normal level.
        EXPECT_EQ(listing.count(u"-rw-r--r--"_s), 4);
        EXPECT_EQ(listing.count(u" defN "_s), 4);
    }
}

TEST_F(BackupExport, StoredValuesKeepTheirJsonTypes)
{
    sqlite3* db = world.db().db();
    // Quotes, a letter outside ASCII, a real line break and a tab: each must come back unchanged
    // through the JSON escapes.
    sql::exec(db, R"(INSERT INTO persons(id,alias,name,notes,favorite,created_at,updated_at)
                     VALUES('p1','a','Zoë "Z"','line
two	tab',1,'t','t'))");
    sql::exec(db, "INSERT INTO ratings(id,person_id,category_id,value,created_at,updated_at) "
                  "SELECT 'r1','p1',id,8.0,'t','t' FROM rating_categories WHERE position=0");
    sql::exec(db, "INSERT INTO ratings(id,person_id,category_id,value,created_at,updated_at) "
                  "SELECT 'r2','p1',id,7.25,'t','t' FROM rating_categories WHERE position=1");
    const QString target = world.db().exportBackup({.automatic = false, .destinationPath = world.path(u"v.kfxbackup"_s)});
    // The parsed object is a temporary that ends with this statement, so data has to be a copy and
    // not a reference.
    const OrderedJson data = OrderedJson::parse(independentView(target)[0]["text"].get<std::string>())["data"];

    const OrderedJson& person = data["persons"][0];
    EXPECT_EQ(person["name"], "Zoë \"Z\"");
    EXPECT_EQ(person["notes"], "line\ntwo\ttab");
    EXPECT_TRUE(person["favorite"].is_number_integer());
    // A column without a value is written as null, not left out; the column count below depends on
    // that.
    EXPECT_TRUE(person["met_at"].is_null());
    EXPECT_EQ(person.size(), 13u);  // every column
    // The comparison with 8.0 would also hold for the integer 8, so the type needs its own check:
    // a whole real must stay a real.
    EXPECT_TRUE(data["ratings"][0]["value"].is_number_float());
    EXPECT_EQ(data["ratings"][0]["value"], 8.0);
    EXPECT_EQ(data["ratings"][1]["value"], 7.25);
}

TEST_F(BackupExport, RetentionKeepsTheTenNewestAutomaticBackupsOnly)
{
    const QString folder = world.path(u"portable_data/backups"_s);
    // Four files that retention must leave alone: another prefix, no prefix, the right prefix
    // without the backup suffix, and a matching name in a subfolder.
    writeFile(folder + u"/kfx_1.kfxbackup"_s, "safety");
    writeFile(folder + u"/mine.kfxbackup"_s, "saved by hand");
    writeFile(folder + u"/auto_notes.txt"_s, "not a backup");
    writeFile(folder + u"/old/auto_2.kfxbackup"_s, "in a subfolder");
    QStringList written;
    for (int i = 0; i < 11; ++i) {
        // Each backup gets a time of its own, so it is clear which one is the oldest.
        world.clock().advance(std::chrono::seconds(1));
        written << QFileInfo(world.db().exportBackup({.automatic = true, .destinationPath = {}})).fileName();
    }
    EXPECT_TRUE(written.first().startsWith(u"auto_"_s));
    QStringList remaining = QDir(folder).entryList(QDir::Files);
    remaining.sort();
    // Of eleven automatic backups the first is the one removed. Ten remain, and with the three
    // other files of this folder the list has thirteen names.
    QStringList expected = written.mid(1);
    expected << u"auto_notes.txt"_s << u"kfx_1.kfxbackup"_s << u"mine.kfxbackup"_s;
    expected.sort();
    EXPECT_EQ(remaining, expected);
    EXPECT_EQ(world.db().backupCount(), 12);  // ten automatic, the safety copy, the saved one
}

TEST_F(BackupExport, AsynchronousExportWritesTheSafetyName)
{
    const QFuture<QString> future = world.db().exportBackupAsync({});
    ASSERT_TRUE(waitFor(future));
    const QString path = future.result();
    // The number in the name is the fixed time in milliseconds since the epoch.
    EXPECT_EQ(QFileInfo(path).fileName(),
              u"kfx_"_s + QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                fixedNow().time_since_epoch()).count()) + u".kfxbackup"_s);
    // Settings are counted from the table; the other 68 records are rows a new journal already
    // has, 50 of them interview questions.
    EXPECT_EQ(world.db().inspectBackup(path).recordCount, world.db().table(u"settings"_s).size() + 5 + 5 + 7 + 1 + 50);
}

// The page's bar hears how much of the archive is written: the shares rise
// from the first entry to the whole, and the future ends at its maximum.
TEST_F(BackupExport, AsynchronousExportCountsWhatIsWritten)
{
    // Data that does not shrink makes the two pictures outweigh everything else in the archive, so
    // shares between the first and the last must turn up.
    writeFile(media(u"a.bin"_s), incompressible(2 << 20, 3));
    writeFile(media(u"b.bin"_s), incompressible(2 << 20, 5));
    QList<double> shares;
    // Called directly, because a future shows only its latest value while the callback collects
    // every share. The list is read right after the call, so the reports have to be finished by
    // then.
    backup::writeBackupFile(QByteArrayLiteral("{}"), world.dataFolder(), world.path(u"counted.kfxbackup"_s),
                            fixedNow(), [&shares](double share) { shares << share; });
    ASSERT_GE(shares.size(), 3);
    EXPECT_TRUE(std::is_sorted(shares.cbegin(), shares.cend()));
    EXPECT_TRUE(std::any_of(shares.cbegin(), shares.cend(), [](double share) { return share > 0.1 && share < 0.9; }));
    EXPECT_EQ(shares.last(), 1.0);

    const QFuture<QString> future = world.db().exportBackupAsync({});
    ASSERT_TRUE(waitFor(future));
    EXPECT_EQ(future.progressMaximum(), AppDatabase::progressSteps);
    EXPECT_EQ(future.progressValue(), AppDatabase::progressSteps);
}

// A write that fails half-way (the file size limit stands in for a full disk)
// leaves the old file under the target name and no temporary file, and the
// message names the cause: the system's first answer is a short write,
// which carries no error of its own.
TEST_F(BackupExport, FailedWriteKeepsTheOldFile)
{
    const QString target = world.path(u"safe/backup.kfxbackup"_s);
    writeFile(target, "the older good backup");
    // Four MiB that deflate cannot shrink are sure to pass the limit of one MiB set below.
    writeFile(media(u"big.bin"_s), incompressible(4 << 20, 7));
    (void)world.db().db();
    const std::optional<QString> failure = failsWithFileSizeLimit(1 << 20, [&] {
        (void)world.db().exportBackup({.automatic = false, .destinationPath = target});
    });
    // The optional is dereferenced below, which needs a value.
    ASSERT_TRUE(failure.has_value());
    const QString expected =
        u"Die Datei „"_s + target + u"“ konnte nicht geschrieben werden, weil sie größer würde, als das System erlaubt."_s;
    EXPECT_EQ(failure->toStdString(), expected.toStdString());
    EXPECT_EQ(readFile(target), "the older good backup");
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    EXPECT_EQ(QDir(world.path(u"safe"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"backup.kfxbackup"_s});
}

// A journal beyond what a restore reads (4,000,000 values) is refused by the
// export with a sentence, and no file is written: never a backup reported as
// made that its restore would refuse.
TEST_F(BackupExport, AJournalBeyondWhatARestoreReadsIsNotWritten)
{
    // The 820,000 rows count as 4.1 million values, five for each row, which is just above the
    // limit. One recursive statement makes them all.
    sql::exec(world.db().db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<820000) "
                               "INSERT INTO tags(id,name) SELECT 't'||i, 'Tag '||i FROM n");
    const QString target = world.path(u"out/gross.kfxbackup"_s);
    try {
        (void)world.db().exportBackup({.automatic = false, .destinationPath = target});
        ADD_FAILURE() << "a backup of 4.1 million values was written";
    } catch (const StoreError& failure) {
        // An exception of another type is not caught here and fails the test as well.
        EXPECT_EQ(failure.message(), backup::message::journalTooLarge());
    }
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
} // namespace flirtdex::test
