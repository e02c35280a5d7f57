// Verifying and restoring backup files, also files of other writers and
// damaged or hostile ones.
#include "backup_support.h"
#include "support/world.h"

#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFileInfo>


namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Each test starts with a backup of one state and a journal that has since moved on to another, so
// a restore has something to bring back, to replace and to remove.
class BackupRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        sqlite3* db = world.db().db();
        // Both picture paths come from other computers. Anna's file name exists in this media
        // folder and Bea's does not, so the restore has to point the first path to the local file
        // and clear the second.
        sql::exec(db, R"(INSERT INTO persons(id,alias,name,profile_image,created_at,updated_at) VALUES
            ('p1','_anonymous_p1','Anna','C:\Users\other\Pictures\anna.jpg','t','t'),
            ('p2','_anonymous_p2','Bea','/home/other/missing.png','t','t'))");
        // Snapshots are not part of a backup: this row must not return, and the one added after
        // the export must go.
        sql::exec(db, "INSERT INTO ranking_snapshots VALUES('2024-05-01','p1',1,8.5)");
        // The backup then holds 49 questions. The restore is expected to end with 50, so it must
        // add the missing one itself.
        sql::exec(db, "DELETE FROM interview_questions WHERE id='interview_07'");
        writeFile(media(u"anna.jpg"_s), "anna's picture");
        writeFile(media(u"x/y.jpg"_s), "in a subfolder");
        // The dividing line of the setup: what was done above is in the backup, what follows is
        // not. The file lies outside the backups folder, so it does not count among the backups
        // there.
        source = world.db().exportBackup({.automatic = false, .destinationPath = world.path(u"source.kfxbackup"_s)});

        // The state the restore replaces.
        sql::exec(db, "DELETE FROM persons WHERE id='p1'");
        // With p1 deleted and p3 added the table has two rows, just like the backup, so the number
        // of rows alone would not prove a restore.
        sql::exec(db, "INSERT INTO persons(id,alias,name,created_at,updated_at) VALUES('p3','a3','Zed','t','t')");
        sql::exec(db, "INSERT INTO ranking_snapshots VALUES('2024-05-02','p2',1,7.0)");
        // A picture of the backup is missing now and a foreign one is there: the first must
        // return, the second must vanish.
        QFile::remove(media(u"anna.jpg"_s));
        writeFile(media(u"stale.jpg"_s), "not in the backup");
    }

    QString media(const QString& relative) const { return world.path(u"portable_data/media/"_s + relative); }
    QString backups() const { return world.path(u"portable_data/backups"_s); }

    // Everything a refused restore could touch. The defaulted comparison covers each member, so a
    // field added here is compared without further work.
    struct State {
        QString database;
        QStringList media;
        QStringList backups;
        QStringList dataFolder;
        bool operator==(const State&) const = default;
    };
    State state()
    {
        // The data folder is listed by name with hidden entries, so a staging folder or a swap
        // journal left behind shows up as a difference.
        return {databaseFingerprint(world.db()), folderFingerprint(media(QString())), folderFingerprint(backups()),
                QDir(world.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)};
    }

    // The snippet is Python that edits the parts of the source backup (data, raw, manifest,
    // entries) before they are packed again. The target name is fixed, so a second call in one
    // test would aim at the same file.
    QString rewritten(const QString& snippet)
    {
        const QString target = world.path(u"rewritten.kfxbackup"_s);
        rewriteBackup(source, target, snippet);
        return target;
    }

    // The journal of SetUp as the backup holds it, in this data folder.
    void expectRestored(const QStringList& extraMedia = {})
    {
        EXPECT_EQ(world.db().table(u"persons"_s).size(), 2);
        Row anna;
        Row bea;
        // With two rows, whichever is not p1 must be Bea's. If p1 were missing, anna would stay
        // empty and the path check below would fail.
        for (const Row& row : world.db().table(u"persons"_s))
            (row[u"id"_s] == u"p1"_s ? anna : bea) = row;
        // Only the file name of the foreign Windows path survives; the folder is the one of this
        // computer.
        EXPECT_EQ(anna[u"profile_image"_s].toString(), world.dataFolder() + u"/media/anna.jpg"_s);
        EXPECT_FALSE(bea[u"profile_image"_s].isValid());
        EXPECT_EQ(world.db().table(u"ranking_snapshots"_s).size(), 0);
        // The 49 questions of the backup and interview_07, which SetUp deleted before the export.
        EXPECT_EQ(world.db().table(u"interview_questions"_s).size(), 50);
        // This lists the top level only, which is enough to show that stale.jpg is gone. Files in
        // subfolders do not appear, so x/y.jpg is checked by its content and extraMedia names
        // top-level files only.
        QStringList files = QDir(media(QString())).entryList(QDir::Files);
        files.sort();
        QStringList expected = QStringList{u"anna.jpg"_s} + extraMedia;
        expected.sort();
        EXPECT_EQ(files, expected);
        EXPECT_EQ(readFile(media(u"anna.jpg"_s)), "anna's picture");
        EXPECT_EQ(readFile(media(u"x/y.jpg"_s)), "in a subfolder");
        // No working folder of the restore may remain beside these two. The names come sorted, as
        // the expected list needs.
        EXPECT_EQ(QDir(world.dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{u"backups"_s, u"media"_s}));
    }

    World world;
    QString source;
};

TEST_F(BackupRestore, RestoresTheJournalAndWritesASafetyBackup)
{
    const int before = world.db().changes();
    // The names from before are taken out of the later list, so what remains is what the restore
    // added.
    const QStringList backupsBefore = QDir(backups()).entryList(QDir::Files);
    world.db().restoreBackup(source);
    expectRestored();
    // A whole restore counts as one change, however many tables it replaces.
    EXPECT_EQ(world.db().changes(), before + 1);
    QStringList added = QDir(backups()).entryList(QDir::Files);
    for (const QString& file : backupsBefore)
        added.removeOne(file);
    ASSERT_EQ(added.size(), 1);
    EXPECT_TRUE(added.first().startsWith(u"kfx_"_s));
    // The safety backup holds the replaced state.
    EXPECT_EQ(world.db().inspectBackup(backups() + u'/' + added.first()).mediaCount, 2);
}

TEST_F(BackupRestore, AsynchronousFormsGiveTheSameResults)
{
    const QFuture<AppDatabase::BackupInfo> inspected = world.db().inspectBackupAsync(source);
    ASSERT_TRUE(waitFor(inspected));
    const AppDatabase::BackupInfo info = inspected.result();
    // The optional is dereferenced in the next line, so an empty one has to stop the test here.
    ASSERT_TRUE(info.createdAt.has_value());
    EXPECT_EQ(*info.createdAt, fixedNow());
    EXPECT_EQ(info.schemaVersion, 13);
    EXPECT_EQ(info.mediaCount, 2);
    // settings (with the reward marker), catalogues, persons, questions
    EXPECT_EQ(info.recordCount, 4 + 5 + 2 + 7 + 5 + 1 + 49);

    const int before = world.db().changes();
    QFuture<void> restored = world.db().restoreBackupAsync(source);
    ASSERT_TRUE(waitFor(restored));
    // Waiting throws again whatever the restore threw, so a failure in the background is seen here
    // and not lost.
    EXPECT_NO_THROW(restored.waitForFinished());
    expectRestored();
    EXPECT_EQ(world.db().changes(), before + 1);
}

// A change to the source backup that must still restore to the same journal. An empty snippet only
// packs the entries again.
struct Accepted {
    const char* name;
    const char* snippet;
    // Files the snippet adds at the top level of the media folder, expected there beside anna.jpg.
    QStringList extraMedia;
    // GoogleTest finds this function by argument lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }
};

// The fixture supplies SetUp and the checks, the interface supplies GetParam(). SetUp runs anew
// for each case, so no case sees the journal of another.
class AcceptedBackup : public BackupRestore, public ::testing::WithParamInterface<Accepted> {};

TEST_P(AcceptedBackup, Restores)
{
    world.db().restoreBackup(rewritten(QString::fromUtf8(GetParam().snippet)));
    expectRestored(GetParam().extraMedia);
    // For the schema 12 case this shows that a table missing from the backup becomes an empty one
    // and does not make the restore fail.
    EXPECT_EQ(world.db().table(u"negative_events"_s).size(), 0);
}

// Several cases sit right on a limit. 127 times "ä" at two bytes each and one "b" make a name of
// 255 bytes; the deep path has 6 + 1014 + 4 = 1024 characters. The long text has exactly 4 << 20
// characters, and one more is refused further below. Version 1 passes with a wrong media checksum
// or no media list, both of which version 2 refuses. Folder entries need no line in the manifest.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, AcceptedBackup,
    ::testing::Values(
        Accepted{"SameEntriesFromZipfile", "", {}},
        Accepted{"VersionOneWithoutMediaChecks",
                 "data['backupVersion'] = 1; refresh(); manifest['media'][0]['checksum'] = '0' * 64", {}},
        Accepted{"VersionOneWithoutManifestMedia", "data['backupVersion'] = 1; refresh(); del manifest['media']", {}},
        Accepted{"SchemaTwelveWithoutNewTables",
                 "data['schemaVersion'] = 12\n"
                 "for t in ('negative_events', 'personal_insiders', 'activity_log'): del data['data'][t]\n"
                 "for p in data['data']['persons']: del p['contact_ended']\n"
                 "refresh()",
                 {}},
        Accepted{"SchemaVersionAsWholeReal", "data['schemaVersion'] = 13.0; refresh()", {}},
        // A plain picture of one colour shrinks a thousand times; below 16 MiB
        // any ratio is honest.
        Accepted{"HighlyCompressibleSmallPicture",
                 "entries.insert(2, ['media/blank.bmp', bytes(8 << 20), 0o100644]); remedia()", {u"blank.bmp"_s}},
        Accepted{"TextAtTheLengthLimit",
                 "data['data']['settings'].append({'key': 'note', 'value': 'a' * (4 << 20)}); refresh()", {}},
        Accepted{"LongestNames",
                 "entries.insert(2, ['media/' + 'ä' * 127 + 'b', b'x', 0o100644]);"
                 " entries.insert(2, ['media/' + 'x/' * 507 + 'yyyy', b'y', 0o100644]); remedia()",
                 {QString(127, u'ä') + u'b'}},
        Accepted{"MediaFolderEntries",
                 "entries.insert(1, ['media/', b'', 0o40755]); entries.insert(2, ['media/x/', b'', 0o40755])", {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The archive is built by another program, not by Python's zipfile, so the restore cannot rely on
// the habits of one writer.
TEST_F(BackupRestore, RestoresAnArchiveOfInfoZip)
{
    if (!haveTool(u"zip"_s) || !haveTool(u"unzip"_s))
        GTEST_SKIP() << "zip and unzip are not installed";
    const QString folder = world.path(u"unpacked"_s);
    QDir().mkpath(folder);
    (void)runTool(u"unzip"_s, {u"-q"_s, source, u"-d"_s, folder});
    // The tool runs inside the unpacked folder, so the entries get names relative to it. -D leaves
    // out folder entries and -X extra file attributes; the files are named in the order the export
    // uses.
    const QString rebuilt = world.path(u"infozip.kfxbackup"_s);
    (void)runTool(u"zip"_s, {u"-q"_s, u"-D"_s, u"-X"_s, rebuilt, u"backup.json"_s, u"media/anna.jpg"_s,
                             u"media/x/y.jpg"_s, u"manifest.json"_s},
                  folder);
    world.db().restoreBackup(rebuilt);
    expectRestored();
}

// A change that must be refused, with the full sentence expected from both the inspection and the
// restore.
struct Refused {
    const char* name;
    const char* snippet;
    QString message;
    friend void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }
};

// This shares the fixture with the accepted cases, so each refusal starts from a backup that would
// restore without the snippet.
class RefusedBackup : public BackupRestore, public ::testing::WithParamInterface<Refused> {};

// Every check fails before anything changes: database, media folder, backups
// folder and data folder stay exactly as they were.
TEST_P(RefusedBackup, FailsWithItsMessageAndChangesNothing)
{
    // The file is made before the state is taken, so writing it cannot count as a change.
    const QString path = rewritten(QString::fromUtf8(GetParam().snippet));
    const State before = state();
    try {
        (void)world.db().inspectBackup(path);
        // Reached only when nothing was thrown. The failure is recorded and the test goes on, so
        // the restore is tried in any case.
        ADD_FAILURE() << "inspection passed";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    // The restore must refuse by itself with the same words; it may not count on an inspection
    // having run before.
    try {
        world.db().restoreBackup(path);
        ADD_FAILURE() << "restore passed";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    // One comparison after both calls: neither the inspection nor the restore may leave a trace,
    // not even a safety backup.
    EXPECT_EQ(state(), before);
}

// A media entry of the given name and Unix mode, listed in the manifest.
#define HOSTILE(name, mode)                                                                                      \
    "entries.insert(1, [bytes.fromhex('" name "').decode(), b'evil', " mode "]); remedia()"

// A change to data is followed by refresh() and an added media entry by remedia(), so that the
// case meets its own check and not the checksum's; cases that leave the call out, such as
// OneChangedByte and UnlistedMediaEntry, test just that mismatch. Limits are passed by little: a
// name of 256 letters, a text of (4 << 20) + 1. The eight pictures of ArchiveBomb are 12 MiB each,
// below the 16 MiB where a ratio starts to count, but 96 MiB together. raw[:-1] drops the closing
// brace so that more can be appended.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedBackup,
    ::testing::Values(
        Refused{"OneChangedByte", "raw = raw.replace(b'\"schemaVersion\":13', b'\"schemaVersion\":12', 1)",
                u"Die Backup-Prüfsumme stimmt nicht."_s},
        Refused{"NoDataEntry", "entries = [e for e in entries if e[0] != 'backup.json']",
                u"Ungültiges Backupformat."_s},
        Refused{"NoManifest", "entries = [e for e in entries if e[0] != 'manifest.json']",
                u"Ungültiges Backupformat."_s},
        Refused{"VersionThree", "data['backupVersion'] = 3; refresh()",
                u"Diese Backup-Version wird nicht unterstützt."_s},
        Refused{"NoVersion", "del data['backupVersion']; refresh()",
                u"Diese Backup-Version wird nicht unterstützt."_s},
        Refused{"DataNotAnObject", "data['data'] = []; refresh()", u"Die Sicherung enthält keine lesbaren Daten."_s},
        Refused{"SchemaThirteenWithoutNegativeEvents", "del data['data']['negative_events']; refresh()",
                u"Die Tabelle „negative_events“ fehlt im Backup."_s},
        Refused{"TableNotAnArray", "data['data']['persons'] = {}; refresh()",
                u"Die Tabelle „persons“ fehlt im Backup."_s},
        Refused{"UnknownColumn", "data['data']['persons'][0]['name\" = 1; --'] = 'x'; refresh()",
                u"Die Tabelle „persons“ im Backup enthält die unbekannte Spalte „name\" = 1; --“."_s},
        Refused{"RowNotAnObject", "data['data']['tags'].append('x'); refresh()",
                u"Die Tabelle „tags“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"NoMediaChecks", "del manifest['media']", u"Die Medienprüfung fehlt im Backup."_s},
        Refused{"ChangedMediaFile", "entries[1][1] = b'X' + entries[1][1][1:]",
                u"Eine Mediendatei im Backup ist beschädigt."_s},
        Refused{"ListedMediaMissing", "entries = [e for e in entries if e[0] != 'media/anna.jpg']",
                u"Eine Mediendatei im Backup ist beschädigt."_s},
        Refused{"DeclaredSizeTooShort", "patch_size = 'media/anna.jpg'",
                u"Eine Mediendatei im Backup ist beschädigt."_s},
        Refused{"ParentPart", HOSTILE("6d656469612f2e2e2f6576696c2e747874", "0o100644"),  // media/../evil.txt
                u"Das Backup enthält den unzulässigen Eintrag „media/../evil.txt“."_s},
        Refused{"DeepParentPart", HOSTILE("6d656469612f782f2e2e2f2e2e2f652e747874", "0o100644"),  // media/x/../../e.txt
                u"Das Backup enthält den unzulässigen Eintrag „media/x/../../e.txt“."_s},
        Refused{"Backslash", HOSTILE("6d656469612f615c622e6a7067", "0o100644"),  // media/a\b.jpg
                u"Das Backup enthält den unzulässigen Eintrag „media/a\\b.jpg“."_s},
        Refused{"AbsolutePath", HOSTILE("6d656469612f2f6574632f6576696c", "0o100644"),  // media//etc/evil
                u"Das Backup enthält den unzulässigen Eintrag „media//etc/evil“."_s},
        Refused{"DriveLetter", HOSTILE("6d656469612f433a2f6576696c2e747874", "0o100644"),  // media/C:/evil.txt
                u"Das Backup enthält den unzulässigen Eintrag „media/C:/evil.txt“."_s},
        Refused{"Link", HOSTILE("6d656469612f6c696e6b2e6a7067", "0o120777"),  // media/link.jpg
                u"Das Backup enthält den unzulässigen Eintrag „media/link.jpg“."_s},
        // Names the restore could not write: what the inspection passes, the
        // restore writes.
        Refused{"PartLongerThanAFileName", "entries.insert(1, ['media/' + 'a' * 256, b'x', 0o100644]); remedia()",
                u"Das Backup enthält den unzulässigen Eintrag „media/"_s + QString(256, u'a') + u"“."_s},
        Refused{"PathOfManyLevels", "entries.insert(1, ['media/' + 'a/' * 2100 + 'x', b'x', 0o100644]); remedia()",
                u"Das Backup enthält den unzulässigen Eintrag „media/"_s + u"a/"_s.repeated(2100) + u"x“."_s},
        Refused{"DotPart", "entries.insert(1, ['media/sub/.', b'x', 0o100644]); remedia()",
                u"Das Backup enthält den unzulässigen Eintrag „media/sub/.“."_s},
        Refused{"MediaFolderItself", "entries.insert(1, ['media/.', b'x', 0o100644]); remedia()",
                u"Das Backup enthält den unzulässigen Eintrag „media/.“."_s},
        Refused{"EmptyPart", "entries.insert(1, ['media/x//y.jpg', b'x', 0o100644]); remedia()",
                u"Das Backup enthält den unzulässigen Eintrag „media/x//y.jpg“."_s},
        // A version 2 file lists every media file it holds.
        Refused{"UnlistedMediaEntry", "entries.insert(2, ['media/extra.jpg', b'extra', 0o100644])",
                u"Das Backup enthält den unzulässigen Eintrag „media/extra.jpg“."_s},
        Refused{"FileThatIsAlsoAFolder", "entries.insert(2, ['media/anna.jpg/x.jpg', b'x', 0o100644]); remedia()",
                u"Das Backup enthält den unzulässigen Eintrag „media/anna.jpg“."_s},
        // What the restore's transaction refuses, the inspection refuses too.
        Refused{"ForeignKeyBreak",
                "data['data']['person_tags'].append({'person_id': 'p1', 'tag_id': 'none'}); refresh()",
                u"Die Tabelle „person_tags“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"DuplicateId", "data['data']['persons'].append(dict(data['data']['persons'][0])); refresh()",
                u"Die Tabelle „persons“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"MissingValue", "del data['data']['persons'][0]['created_at']; refresh()",
                u"Die Tabelle „persons“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"StarsOutOfRange",
                "data['data']['events'].append({'id': 'e1', 'person_id': 'p1', 'happened_at': 't', 'title': 'x',"
                " 'rating': 9, 'created_at': 't'}); refresh()",
                u"Die Tabelle „events“ im Backup enthält eine ungültige Zeile."_s},
        // Rules of the program that the schema does not enforce.
        Refused{"NullId", "data['data']['persons'][1]['id'] = None; refresh()",
                u"Die Tabelle „persons“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"MissingId", "del data['data']['persons'][1]['id']; refresh()",
                u"Die Tabelle „persons“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"NullSettingsKey", "data['data']['settings'].append({'key': None, 'value': 'x'}); refresh()",
                u"Die Tabelle „settings“ im Backup enthält eine ungültige Zeile."_s},
        Refused{"SchemaVersionNinetyNine", "data['schemaVersion'] = 99; refresh()",
                u"Diese Backup-Version wird nicht unterstützt."_s},
        Refused{"SchemaVersionText", "data['schemaVersion'] = '13'; refresh()",
                u"Diese Backup-Version wird nicht unterstützt."_s},
        Refused{"SchemaVersionFraction", "data['schemaVersion'] = 12.5; refresh()",
                u"Diese Backup-Version wird nicht unterstützt."_s},
        Refused{"SchemaVersionZero", "data['schemaVersion'] = 0; refresh()",
                u"Diese Backup-Version wird nicht unterstützt."_s},
        // Compression bombs: refused before anything is inflated.
        Refused{"DataBomb", "raw = raw[:-1] + b' ' * (64 << 20) + b'}'; manifest['checksum'] = sha(raw)",
                u"Der Eintrag „backup.json“ im Backup entpackt sich zu mehr Daten, als eine Sicherung enthalten "
                u"kann."_s},
        Refused{"PictureBomb", "entries.insert(2, ['media/big.jpg', bytes(64 << 20), 0o100644]); remedia()",
                u"Der Eintrag „media/big.jpg“ im Backup entpackt sich zu mehr Daten, als eine Sicherung enthalten "
                u"kann."_s},
        Refused{"ArchiveBomb",
                "entries[2:2] = [['media/b%d.jpg' % i, bytes(12 << 20), 0o100644] for i in range(8)]; remedia()",
                u"Das Backup entpackt sich zu mehr Daten, als eine Sicherung dieser Größe enthalten kann."_s},
        // Texts that would take far more memory parsed than as text: refused
        // while the parser reads them.
        Refused{"NestedEmptyObjects",
                "raw = raw[:-1] + b',\"x\":' + b'{\"a\":' * 2100 + b'{}' + b'}' * 2100 + b'}'; "
                "manifest['checksum'] = sha(raw)",
                u"Der Eintrag „backup.json“ im Backup ist tiefer als 8 Ebenen verschachtelt und wird nicht gelesen."_s},
        Refused{"NestedRowValue",
                "data['data']['tags'].append({'id': [[[[[[{}]]]]]]}); refresh()",
                u"Der Eintrag „backup.json“ im Backup ist tiefer als 8 Ebenen verschachtelt und wird nicht gelesen."_s},
        Refused{"TooManyValues",
                "raw = raw[:-1] + b',\"x\":[' + b'0,' * 4000000 + b'0]}'; manifest['checksum'] = sha(raw)",
                u"Der Eintrag „backup.json“ im Backup enthält mehr als 4.000.000 Werte und wird nicht gelesen."_s},
        Refused{"TextTooLong",
                "data['data']['settings'].append({'key': 'note', 'value': 'a' * ((4 << 20) + 1)}); refresh()",
                u"Der Eintrag „backup.json“ im Backup enthält einen Text von mehr als 4 MB und wird nicht "
                u"gelesen."_s},
        Refused{"KeyTooLong", "manifest['x' * ((4 << 20) + 1)] = 1",
                u"Der Eintrag „manifest.json“ im Backup enthält einen Text von mehr als 4 MB und wird nicht "
                u"gelesen."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The lock travels with the backup; one that no PIN can open is refused.
#define LOCK(salt, hash)                                                                                         \
    "data['data']['settings'] += [{'key': 'pin_salt', 'value': " salt "}, {'key': 'pin_hash', 'value': " hash   \
    "}]; refresh()"
// LOCK pastes its arguments into the snippet as Python expressions, so 'A' * 43 is worked out
// there. The pair is judged as a whole: a bad salt is refused with the same sentence as a bad
// hash. The hash of 43 characters fails only for want of its closing "=", with which the next
// suite accepts it.
INSTANTIATE_TEST_SUITE_P(
    Lock, RefusedBackup,
    ::testing::Values(Refused{"UndecodableHash", LOCK("'AAAAAAAAAAAAAAAAAAAAAA=='", "'not base64!'"),
                              u"Die PIN-Sperre im Backup ist beschädigt: Nach der Wiederherstellung ließe sich die "
                              u"Welt mit keiner PIN mehr öffnen."_s},
                      Refused{"HashOfTheWrongLength", LOCK("'AAAAAAAAAAAAAAAAAAAAAA=='", "'AAAA'"),
                              u"Die PIN-Sperre im Backup ist beschädigt: Nach der Wiederherstellung ließe sich die "
                              u"Welt mit keiner PIN mehr öffnen."_s},
                      Refused{"HashWithoutItsFill", LOCK("'AAAAAAAAAAAAAAAAAAAAAA=='", "'A' * 43"),
                              u"Die PIN-Sperre im Backup ist beschädigt: Nach der Wiederherstellung ließe sich die "
                              u"Welt mit keiner PIN mehr öffnen."_s},
                      Refused{"UndecodableSalt", LOCK("'+/+/'", "'A' * 43 + '='"),
                              u"Die PIN-Sperre im Backup ist beschädigt: Nach der Wiederherstellung ließe sich die "
                              u"Welt mit keiner PIN mehr öffnen."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });
// The counterpart to the refusals above: a complete lock passes. A hash without a salt also
// passes, even the plain text 'x', so the check must not fire when just one of the two settings is
// present.
INSTANTIATE_TEST_SUITE_P(Lock, AcceptedBackup,
                         ::testing::Values(Accepted{"CheckableLock",
                                                    LOCK("'AAAAAAAAAAAAAAAAAAAAAA=='", "'A' * 43 + '='"), {}},
                                           Accepted{"HashWithoutSalt",
                                                    "data['data']['settings'].append({'key': 'pin_hash', 'value': "
                                                    "'x'}); refresh()",
                                                    {}}),
                         [](const auto& tested) { return std::string(tested.param.name); });
#undef LOCK

// The reason is one German sentence: the archive library's English words
// would follow "Restore fehlgeschlagen: " in either language.
TEST_F(BackupRestore, FileThatIsNoArchiveFailsWithAGermanSentence)
{
    // The expected sentence names this path, so the user learns which file was meant.
    const QString path = world.path(u"garbage.kfxbackup"_s);
    writeFile(path, "this is no zip archive at all");
    try {
        (void)world.db().inspectBackup(path);
        ADD_FAILURE() << "inspection passed";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), u"Die Datei „"_s + path + u"“ ist kein ZIP-Archiv."_s);
    }
}

// A statement that fails inside the transaction (here a trigger of this
// database only) changes nothing but the safety backup: the tables, the media
// folder and the data folder stay as they were, no swap journal is left.
TEST_F(BackupRestore, FailureInsideTheTransactionChangesNothing)
{
    // A temporary trigger belongs to this connection and is not stored in the database file. It
    // aborts the first insert into tags, after the checks of the backup have passed.
    sql::exec(world.db().db(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON tags BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The added tag makes sure that there is an insert for the trigger to refuse.
    const QString path = rewritten(u"data['data']['tags'].append({'id': 't1', 'name': 'Kino'}); refresh()"_s);
    State before = state();
    EXPECT_THROW(world.db().restoreBackup(path), StoreError);
    State after = state();
    // The safety backup is written before the transaction starts, so it stays when the transaction
    // is rolled back.
    EXPECT_EQ(after.backups.size(), before.backups.size() + 1);  // the safety backup
    // With the one allowed difference removed, the rest can be compared in a single step.
    after.backups = before.backups;
    EXPECT_EQ(after, before);
}

// Unpacking the media fails half-way (the file size limit stands in for a
// full disk): not even the safety backup is written.
TEST_F(BackupRestore, FailureWhileUnpackingMediaChangesNothing)
{
    // Three MiB that do not shrink, against a limit of one MiB: unpacking this file has to fail.
    writeFile(media(u"big.bin"_s), incompressible(3 << 20, 11));
    const QString path = world.db().exportBackup({.automatic = false, .destinationPath = world.path(u"big.kfxbackup"_s)});
    // The file is removed once it is in the backup, so the restore has to write it and a partly
    // unpacked copy would show in the state.
    QFile::remove(media(u"big.bin"_s));
    const State before = state();

    // Only the failure itself is checked here, not its words. The limit holds for the restore
    // alone; the export above ran without it.
    const bool failed = failsWithFileSizeLimit(1 << 20, [&] { world.db().restoreBackup(path); }).has_value();
    EXPECT_TRUE(failed);
    // The backups folder is part of the state, so this fixes the order of the steps: media are
    // unpacked first, then the safety backup is written, then the transaction runs.
    EXPECT_EQ(state(), before);
}

// The media are unpacked only when the disk holds them all: a backup whose
// pictures need more than the free space is refused before a byte is written.
// The archive is sparse: its picture's bytes are a hole in the file, so it
// takes no space itself.
TEST_F(BackupRestore, MediaLargerThanTheFreeSpaceAreRefused)
{
    // The size is the free space plus 1 GiB, so it is too large on any disk. The entry is stored
    // without compression, so zipfile hands the same chunk object on and Sparse can skip 16 MiB
    // instead of writing them. Replacing crc32 spares the time of reading it all, and force_zip64
    // allows sizes beyond 4 GiB. The checksum of zeros is never compared, as the refusal comes
    // first.
    const QString script = uR"(
import hashlib, json, os, sys, zipfile
source, target = sys.argv[1], sys.argv[2]
stat = os.statvfs(os.path.dirname(target))
size = stat.f_bavail * stat.f_frsize + (1 << 30)
chunk = bytes(16 << 20)
class Sparse:
    def __init__(self, f): self.f = f
    def write(self, b):
        if b is chunk: self.f.seek(len(b), 1); return len(b)
        return self.f.write(b)
    def __getattr__(self, name): return getattr(self.f, name)
with zipfile.ZipFile(source) as z:
    raw = z.read('backup.json')
    manifest = json.loads(z.read('manifest.json'))
manifest['media'] = [{'path': 'media/huge.bin', 'size': size, 'checksum': '0' * 64}]
with open(target, 'wb') as out, zipfile.ZipFile(Sparse(out), 'w') as z:
    z.writestr('backup.json', raw, zipfile.ZIP_DEFLATED)
    info = zipfile.ZipInfo('media/huge.bin')
    info.file_size = size
    crc32 = zipfile.crc32
    zipfile.crc32 = lambda data, value=0: 0  # the picture's is never read: the check refuses before
    with z.open(info, 'w', force_zip64=True) as entry:
        left = size
        while left >= len(chunk):
            entry.write(chunk)
            left -= len(chunk)
        entry.write(bytes(left))
    zipfile.crc32 = crc32
    z.writestr('manifest.json', json.dumps(manifest))
)"_s;
    const QString path = world.path(u"huge.kfxbackup"_s);
    (void)runTool(u"python3"_s, {u"-c"_s, script, source, path});
    // Taken after the archive is made, so only the restore can cause a difference.
    const State before = state();
    try {
        world.db().restoreBackup(path);
        ADD_FAILURE() << "restore passed";
    } catch (const StoreError& error) {
        // The exact sentence matters: a refusal for another reason, such as the checksum of zeros,
        // would mean that the space was not checked first.
        EXPECT_EQ(error.message(), u"Auf dem Datenträger ist nicht genug Platz für die Mediendateien des Backups."_s);
    }
    EXPECT_EQ(state(), before);
}

} // namespace
} // namespace flirtdex::test
