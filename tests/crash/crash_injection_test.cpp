// The command-line program killed in the middle of its writing operations:
// after every kill the database is intact, the world opens, the operation is
// all or nothing as the user sees it, and its next run succeeds.
#include "crash_support.h"

#include "support/fingerprint.h"
#include "support/io_hook.h"
#include "support/world.h"

#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Prints the figures even for a failed test, then makes sure the crash runs were worth something.
void report(const CrashFigures& figures, const QString& operation)
{
    std::cout << figures.text(operation).toStdString() << std::endl;
    if (::testing::Test::HasFailure())
        return;  // the runs stopped at the failure
    // Every run ends in one of three ways: killed at a counted point, killed after a time, or
    // finished before its kill came. The sum must match, or a run was lost.
    EXPECT_EQ(figures.killedByCount + figures.killedByTime + figures.finished, killsPerOperation());
    // Runs that finish undisturbed prove nothing about crashes, so more than half must have been
    // killed: of 40 runs at least 21.
    EXPECT_GT(figures.killedByCount + figures.killedByTime, killsPerOperation() / 2);
}

// Each test saves a starting state, has injectCrashes kill the command again and again from it,
// and passes two checks: one for the state right after a kill, one for the state after the command
// has run again.
class CrashInjection : public ::testing::Test {
protected:
    // The store of the world, opened in this process as the program opens it.
    struct Store {
        // Asks for the database at once, so a world that no longer opens fails here and not in
        // some later count. Checks keep a Store in a narrow scope, because the command runs in
        // another process on the same files.
        explicit Store(const ProgramWorld& world) : database(world.program().folder()) { (void)database.db(); }
        qint64 count(const char* query) { return sql::scalarInt(database.db(), query); }
        AppDatabase database;
    };

    ProgramWorld world;
};

// The person and its points are one transaction: a kill between the two
// must not keep the person without its points.
TEST_F(CrashInjection, AddPersonKeepsThePersonAndItsPointsTogether)
{
    (void)world.run({u"add-person"_s, u"--name"_s, u"Anna"_s});
    world.save();
    const auto persons = [](Store& store) { return store.count("SELECT count(*) FROM persons"); };
    const auto points = [](Store& store) {
        return store.count("SELECT count(*) FROM activity_log WHERE action='person_added'");
    };
    qint64 personsBefore = 0;
    {
        Store store(world);
        personsBefore = persons(store);
        // The checks below compare points with persons directly, which works only if the two
        // counts start out equal.
        ASSERT_EQ(points(store), personsBefore);
    }
    qint64 personsAfterKill = 0;
    const auto figures = injectCrashes(
        world, {u"add-person"_s, u"--name"_s, u"Bea"_s, u"--location"_s, u"Köln"_s},
        [&] {
            Store store(world);
            // Kept for the check after the rerun, which has to count from what this kill left and
            // not from the saved state.
            personsAfterKill = persons(store);
            EXPECT_TRUE(personsAfterKill == personsBefore || personsAfterKill == personsBefore + 1);
            // The difference is 0 or 1. If a person was added, it must be Bea with her location; a
            // row with just the name would count as 0 and fail.
            EXPECT_EQ(store.count("SELECT count(*) FROM persons WHERE name='Bea' AND location='Köln'"),
                      personsAfterKill - personsBefore);
            EXPECT_EQ(points(store), personsAfterKill) << "a person without its points, or points without a person";
        },
        [&](const QByteArray&) {
            Store store(world);
            // The rerun adds one person in either case, since a second Bea is not refused. With
            // one person at the start, a kill before the commit gives 1 and then 2, a kill after
            // it 2 and then 3.
            EXPECT_EQ(persons(store), personsAfterKill + 1);
            EXPECT_EQ(points(store), personsAfterKill + 1);
        });
    report(figures, u"add-person"_s);
}

TEST_F(CrashInjection, ImportOfTwentyThousandRowsLeavesWholeRowsOnly)
{
    constexpr int rows = 20000;
    QByteArray csv = "Name,Status,Ort\n";
    // The location follows from the row number, so a value that ended up in the wrong row is
    // noticed: row 100 must have "Ort 3".
    for (int row = 1; row <= rows; ++row)
        csv += "Import " + QByteArray::number(row) + ",Dating,Ort " + QByteArray::number(row % 97) + '\n';
    const QString file = world.path(u"people.csv"_s);
    writeFile(file, csv);
    world.save();

    // Every imported person is one whole row of the list, and none twice.
    const auto expectWholeRows = [&](Store& store) {
        // The outer join keeps persons without a status in the result, where the status check then
        // fails. An inner join would drop such half rows silently.
        sql::Statement statement(store.database.db(),
                                 "SELECT p.id, p.name, p.alias, p.location, s.name, p.created_at, p.updated_at "
                                 "FROM persons p LEFT JOIN statuses s ON s.id = p.status_id "
                                 "WHERE p.name LIKE 'Import %'");
        QSet<QString> names;
        while (statement.step()) {
            const QString name = statement.text(1);
            // Skips the seven characters of "Import ". Text that is no number gives 0, which the
            // range check below rejects.
            const int row = name.mid(7).toInt();
            EXPECT_TRUE(row >= 1 && row <= rows) << name.toStdString();
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice";
            names.insert(name);
            // The alias contains the person's own id: the person with id 12 must have
            // "_anonymous_12".
            EXPECT_EQ(statement.text(2), u"_anonymous_"_s + statement.text(0));
            EXPECT_EQ(statement.text(3), u"Ort "_s + QString::number(row % 97));
            EXPECT_EQ(statement.text(4), u"Dating"_s);
            EXPECT_FALSE(statement.isNull(5) || statement.isNull(6));
        }
        return qint64(names.size());
    };
    qint64 importedBeforeRerun = 0;
    const auto figures = injectCrashes(
        world, {u"import-csv"_s, file},
        [&] {
            Store store(world);
            importedBeforeRerun = expectWholeRows(store);
        },
        [&](const QByteArray& output) {
            const QJsonObject result = QJsonDocument::fromJson(output).object();
            // The rerun must recognize the rows the killed run has already stored. If 5000 were
            // in, it reports 5000 skipped and 15000 imported, and the list holds 20000 with no
            // name twice.
            EXPECT_EQ(result.value(u"skipped"_s).toInt(), importedBeforeRerun);
            EXPECT_EQ(result.value(u"imported"_s).toInt(), rows - importedBeforeRerun);
            Store store(world);
            EXPECT_EQ(expectWholeRows(store), rows);
        });
    report(figures, u"import-csv"_s);
}

TEST_F(CrashInjection, ExportLeavesNoFileOrAVerifiedOne)
{
    (void)world.run({u"add-person"_s, u"--name"_s, u"Anna"_s});
    // Random-like content does not shrink in the backup, so about 900 KB really have to be written
    // and a kill can land in the middle of it.
    for (int file = 0; file < 3; ++file)
        writeFile(world.dataFolder() + u"/media/picture"_s + QString::number(file) + u".jpg"_s,
                  incompressible(300 * 1024, unsigned(file)));
    const QString exports = world.path(u"exports"_s);
    const QString target = exports + u"/journal.kfxbackup"_s;
    QDir().mkpath(exports);
    world.save({u"exports"_s});

    // What the user finds in the folder: nothing, or the complete backup.
    const auto expectNothingOrComplete = [&](bool mustExist) {
        // Hidden entries are listed too, so a temporary file left beside the target counts as a
        // failure.
        const QStringList files = QDir(exports).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // An empty folder is fine after a kill but not after the rerun, which must have produced
        // the backup.
        if (files.isEmpty() && !mustExist)
            return;
        ASSERT_EQ(files, QStringList{u"journal.kfxbackup"_s});
        Store store(world);
        // The right name alone could belong to a broken file. Reading the backup and finding all
        // three pictures shows that it is complete.
        const AppDatabase::BackupInfo info = store.database.inspectBackup(target);
        EXPECT_EQ(info.mediaCount, 3);
        EXPECT_GT(info.recordCount, 0);
    };
    const auto figures = injectCrashes(
        world, {u"backup"_s, u"export"_s, target}, [&] { expectNothingOrComplete(false); },
        [&](const QByteArray&) { expectNothingOrComplete(true); });
    report(figures, u"backup export"_s);
}

// The media swap after the restore's commit is finished or undone at the next
// opening: a kill between commit and swap must not leave the restored records
// with the old pictures or a ".media-restore-…" folder.
TEST_F(CrashInjection, RestoreLeavesTheOldOrTheNewJournalWithItsOwnMedia)
{
    // First the journal that goes into the backup is built, then it is changed into the one the
    // restore has to replace.
    const QString media = world.dataFolder() + u"/media"_s;
    (void)world.run({u"add-person"_s, u"--name"_s, u"Neu Eins"_s});
    (void)world.run({u"add-person"_s, u"--name"_s, u"Neu Zwei"_s});
    writeFile(media + u"/neu1.jpg"_s, incompressible(300 * 1024, 1));
    writeFile(media + u"/sub/neu2.jpg"_s, incompressible(300 * 1024, 2));
    const QString backup = world.path(u"incoming/journal.kfxbackup"_s);
    QDir().mkpath(world.path(u"incoming"_s));
    (void)world.run({u"backup"_s, u"export"_s, backup});

    // The journal the restore replaces: other persons, other pictures.
    (void)world.run({u"add-person"_s, u"--name"_s, u"Alt Drei"_s});
    // The two journals differ in each way media can: a picture missing, one with the same name but
    // other content, and one more. Any mixture of the two folders gives a third fingerprint.
    QFile::remove(media + u"/sub/neu2.jpg"_s);
    writeFile(media + u"/neu1.jpg"_s, incompressible(200 * 1024, 3));
    writeFile(media + u"/alt3.jpg"_s, incompressible(300 * 1024, 4));
    // The backups found later then come from the restores under test and not from the preparation.
    QDir(world.dataFolder() + u"/backups"_s).removeRecursively();
    world.save();

    struct Journal {
        QString database;
        QStringList media;
    };
    const auto seen = [&] {
        // The order matters: opening the store finishes or undoes an interrupted media swap, so
        // the pictures may be looked at only after that.
        Store store(world);
        return Journal{databaseFingerprint(store.database), folderFingerprint(media)};
    };
    // An uninterrupted restore shows the two permitted results. They must differ in records and in
    // media, or the checks below could not tell old from restored.
    const Journal old = seen();
    (void)world.run({u"backup"_s, u"restore"_s, backup});
    const Journal restored = seen();
    ASSERT_NE(old.database, restored.database);
    ASSERT_NE(old.media, restored.media);

    const auto expectNoLeftovers = [&] {
        const QStringList leftovers =
            QDir(world.dataFolder()).entryList({u".media-*"_s}, QDir::AllEntries | QDir::Hidden);
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u' ').toStdString();
        // Every safety backup that exists is complete.
        Store store(world);
        // The folder may be missing or empty if the kill came before the safety backup; the loop
        // then has nothing to check.
        for (const QFileInfo& file : QDir(world.dataFolder() + u"/backups"_s).entryInfoList(QDir::Files | QDir::Hidden))
            EXPECT_NO_THROW((void)store.database.inspectBackup(file.filePath())) << file.fileName().toStdString();
    };
    const auto figures = injectCrashes(
        world, {u"backup"_s, u"restore"_s, backup},
        [&] {
            const Journal now = seen();
            ASSERT_TRUE(now.database == old.database || now.database == restored.database)
                << "the records are neither the old nor the restored ones";
            // The records decide which pictures are right: old records with restored pictures fail
            // just as the reverse does.
            EXPECT_EQ(now.media, now.database == old.database ? old.media : restored.media)
                << (now.database == old.database ? "the old records" : "the restored records")
                << " without their own pictures";
            expectNoLeftovers();
        },
        [&](const QByteArray&) {
            const Journal now = seen();
            EXPECT_EQ(now.database, restored.database);
            EXPECT_EQ(now.media, restored.media);
            expectNoLeftovers();
        });
    report(figures, u"backup restore"_s);
}

// What a command reported done is on the disk: the power fails as the
// process ends, after its answer, and the next start finds what it answered.
TEST_F(CrashInjection, WhatACommandReportsDoneSurvivesAPowerCut)
{
    (void)world.run({u"add-person"_s, u"--name"_s, u"Anna"_s});
    const QString media = world.dataFolder() + u"/media"_s;
    writeFile(media + u"/anna.jpg"_s, incompressible(200 * 1024, 7));
    const QString incoming = world.path(u"incoming"_s);
    QDir().mkpath(incoming);
    (void)world.run({u"backup"_s, u"export"_s, incoming + u"/earlier.kfxbackup"_s});
    (void)world.run({u"add-person"_s, u"--name"_s, u"Berta"_s});
    QByteArray csv = "Name,Status\n";
    for (int row = 1; row <= 40; ++row)
        csv += "Import " + QByteArray::number(row) + ",Dating\n";
    writeFile(incoming + u"/people.csv"_s, csv);
    const QString exports = world.path(u"exports"_s);
    QDir().mkpath(exports);
    world.save({u"incoming"_s, u"exports"_s});

    const auto personsNamed = [&](const QString& pattern) {
        Store store(world);
        sql::Statement statement(store.database.db(), "SELECT count(*) FROM persons WHERE name LIKE ?");
        statement.bind(1, pattern);
        // Returns -1 if there is no result row, which matches none of the expected counts.
        return statement.step() ? statement.int64(0) : qint64(-1);
    };
    // A command and the check of what it claimed to have done. The check runs after the cut and
    // opens the world afresh.
    struct Case {
        const char* name;
        QStringList arguments;
        std::function<void()> expectDone;
    };
    // The restore case refers to this variable and reads it only when its check runs, so it can be
    // filled after the table is built.
    QString restoredRecords;
    const Case cases[] = {
        {"add-person", {u"add-person"_s, u"--name"_s, u"Clara"_s}, [&] { EXPECT_EQ(personsNamed(u"Clara"_s), 1); }},
        {"import-csv", {u"import-csv"_s, incoming + u"/people.csv"_s},
         [&] { EXPECT_EQ(personsNamed(u"Import %"_s), 40); }},
        {"backup export", {u"backup"_s, u"export"_s, exports + u"/journal.kfxbackup"_s},
         [&] {
             ASSERT_TRUE(QFileInfo::exists(exports + u"/journal.kfxbackup"_s)) << "the backup is gone";
             Store store(world);
             EXPECT_EQ(store.database.inspectBackup(exports + u"/journal.kfxbackup"_s).mediaCount, 1);
         }},
        {"backup restore", {u"backup"_s, u"restore"_s, incoming + u"/earlier.kfxbackup"_s},
         [&] {
             EXPECT_EQ(personsNamed(u"Berta"_s), 0);
             Store store(world);
             EXPECT_EQ(databaseFingerprint(store.database), restoredRecords);
         }},
    };
    // Runs the restore once without a cut, to learn which records it must leave.
    world.restore();
    (void)world.run({u"backup"_s, u"restore"_s, incoming + u"/earlier.kfxbackup"_s});
    {
        Store store(world);
        restoredRecords = databaseFingerprint(store.database);
    }
    QTemporaryDir stash;
    for (const Case& test : cases) {
        // Each of the four commands runs twice from the saved state: once losing the writes that
        // were not flushed, once with them torn.
        for (const auto cut : {iohook::Cut::Drop, iohook::Cut::Tear}) {
            SCOPED_TRACE(std::string(test.name) + (cut == iohook::Cut::Drop ? ", unflushed writes dropped" : ", torn"));
            world.restore();
            const PortableCopy::Result run = world.program().cli(
                test.arguments, PortableCopy::Options::withEnvironment(iohook::cuttingAtExit(cut, 11, stash.path())));
            ASSERT_TRUE(run.killed) << "the power cut did not come: " << run.err.toStdString();
            // A command that reported an error promised nothing, so a cut after it would test
            // nothing. Silence on the error output shows the command had done its work before the
            // process was ended.
            ASSERT_TRUE(run.err.isEmpty()) << "the command failed: " << run.err.toStdString();
            // Checked before the case's own test reads the world, so damage is reported as damage
            // and not as a wrong count.
            ASSERT_EQ(integrityOf(world.databaseFile()), u"ok"_s);
            test.expectDone();
        }
    }
}

// The demo world is seeded in one piece: a kill while it is being filled
// leaves no demo world or the whole one, and the next opening shows the same
// world an uninterrupted first opening shows.
TEST_F(CrashInjection, DemoSeedingLeavesNoDemoWorldOrTheWholeOne)
{
    const QStringList arguments{u"--demo"_s, u"info"_s};
    // The first opening fills the demo world; its table counts are the measure for all the
    // interrupted ones.
    const QJsonObject whole = QJsonDocument::fromJson(world.run(arguments)).object().value(u"tables"_s).toObject();
    const QString demoFile = QJsonDocument::fromJson(world.run(arguments)).object().value(u"database"_s).toString();
    const qint64 demoPersons = whole.value(u"persons"_s).toInteger();
    ASSERT_GT(demoPersons, 0);
    // The write-ahead log and its index go along with the database, so nothing of the finished
    // world remains. The saved state then has no demo world, and every run from it starts the
    // seeding anew.
    for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(demoFile + suffix);
    world.save();

    const auto figures = injectCrashes(
        world, arguments,
        [&] {
            // Killed before the file was created, which is one of the permitted results.
            if (!QFileInfo::exists(demoFile))
                return;
            EXPECT_EQ(integrityOf(demoFile), u"ok"_s);
            sqlite3* handle = nullptr;
            // Opened directly through SQLite, because an opening by the program would fill a
            // missing demo world and hide what the kill left. Without the create flag, a missing
            // file is an error and not a new database.
            ASSERT_EQ(sqlite3_open_v2(demoFile.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            const auto count = [&](const char* table) {
                try {
                    return sql::scalarInt(handle, (u"SELECT count(*) FROM "_s + QString::fromUtf8(table)).toUtf8().constData());
                } catch (const StoreError&) {
                    return qint64(0);  // no schema yet
                }
            };
            const qint64 persons = count("persons");
            const qint64 events = count("events");
            sqlite3_close(handle);
            EXPECT_TRUE(persons == 0 || persons == demoPersons) << persons << " of " << demoPersons << " demo persons";
            // Persons and events belong to the same step: both absent or both complete. All
            // persons with only part of the events would mean the seeding was split.
            EXPECT_TRUE(persons == 0 ? events == 0 : events == whole.value(u"events"_s).toInteger())
                << events << " demo events beside " << persons << " persons";
        },
        [&](const QByteArray& output) {
            EXPECT_EQ(QJsonDocument::fromJson(output).object().value(u"tables"_s).toObject(), whole)
                << "the demo world differs from an uninterrupted seeding";
        });
    report(figures, u"--demo info"_s);
}

// Setting a new PIN replaces the old one in one step: after a kill the old
// or the new one opens the journal, and the next run leaves only the new one.
TEST_F(CrashInjection, PinSetKeepsTheOldOrTheNewPin)
{
    // No PIN is set yet, so the input is just the new PIN and its repetition. Later runs need the
    // old PIN as a line before these two.
    const PortableCopy::Result locked = world.program().cli({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, QByteArray("1111\n1111\n"));
    ASSERT_EQ(locked.exitCode, 0) << locked.err.toStdString();
    world.save();
    // The lock encrypted the world: a new PIN only re-wraps its key.
    world.setSecrets({u"1111"_s, u"2222"_s});

    const auto opensWith = [&](const QByteArray& pin) {
        const PortableCopy::Result run = world.program().cli({u"--pin-stdin"_s, u"info"_s}, QByteArray(pin + '\n'));
        // Only the message about a wrong PIN counts as "does not open". Any other error fails the
        // test, so a damaged world can't pass for one with the other PIN.
        EXPECT_TRUE(run.exitCode == 0 || run.err.contains("PIN ist nicht korrekt.")) << run.err.toStdString();
        return run.exitCode == 0;
    };
    // The PIN in force after the latest kill. The check after the kill sets it, and the input of
    // the rerun uses it.
    QByteArray current = "1111";
    const auto figures = injectCrashes(
        world, {u"--pin-stdin"_s, u"pin"_s, u"set"_s},
        [&] {
            // Tries the new PIN first and the old one only if that fails; at least one of them has
            // to open the journal.
            const bool replaced = opensWith("2222");
            EXPECT_TRUE(replaced || opensWith("1111")) << "neither PIN opens the journal";
            current = replaced ? "2222" : "1111";
        },
        [&](const QByteArray&) {
            EXPECT_TRUE(opensWith("2222"));
            EXPECT_FALSE(opensWith("1111"));
        },
        [&](bool rerun) {
            // The run to be killed starts from the saved state, where 1111 is valid. The rerun
            // needs whichever PIN the kill left: killed before the change, it gets 1111, 2222,
            // 2222; killed after it, 2222 three times, which sets the same PIN again.
            QByteArray lines = rerun ? current : QByteArray("1111");
            lines += "\n2222\n2222\n";
            return lines;
        });
    report(figures, u"pin set"_s);
}

} // namespace
} // namespace flirtdex::test
