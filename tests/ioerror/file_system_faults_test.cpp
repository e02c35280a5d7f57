// The backup writer and the restore's media swap on a full disk: the
// command-line program runs with every file-changing call failing with ENOSPC
// from the Nth on, for every N of the operation. It reports one German
// sentence, leaves nothing half-done and no stray files, and the next run
// succeeds once there is space again.
#include "support/fingerprint.h"
#include "support/io_hook.h"
#include "support/program_world.h"
#include "support/world.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <iostream>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;


// Every file below the folder, hidden ones included.
QStringList everything(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next().mid(folder.size());
    paths.sort();
    return paths;
}

// The files of the data folder the user's journal consists of: SQLite's
// write-ahead log and its index beside the database are left out, as a failed
// run may leave them and the next opening takes them up.
QStringList journalFiles(const QString& folder)
{
    QStringList paths = everything(folder);
    paths.removeIf([](const QString& path) { return path.endsWith(u"-wal"_s) || path.endsWith(u"-shm"_s); });
    return paths;
}

class FullDisk : public ::testing::Test {
protected:
    enum class State { Before, Done, HalfDone };

    // Runs the operation with the disk full from each of its calls on.
    // judge tells what the user finds afterwards. A failed run must leave
    // things as before, unless its message starts with doneAnyway: the
    // operation's work is kept and only its tidying failed, which the next
    // opening finishes.
    void fillTheDiskAtEveryCall(const QString& name, const QStringList& arguments,
                                const std::function<State()>& judge, const QString& doneAnyway = {})
    {
        world.restore();
        QTemporaryDir counts;
        const QString countFile = counts.path() + u"/count"_s;
        const PortableCopy::Result clean =
            world.program().cli(arguments, PortableCopy::Options::withEnvironment(iohook::counting(countFile)));
        ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();
        ASSERT_EQ(judge(), State::Done);
        const long calls = iohook::readCount(countFile);
        ASSERT_GT(calls, 0);

        int failedRuns = 0;
        for (long call = 1; call <= calls; ++call) {
            SCOPED_TRACE(name.toStdString() + ", disk full from call " + std::to_string(call));
            world.restore();
            const PortableCopy::Result full =
                world.program().cli(arguments, PortableCopy::Options::withEnvironment(iohook::failingFrom(call)));
            ASSERT_FALSE(full.killed) << full.err.toStdString();
            const State state = judge();
            if (full.exitCode == 0) {
                EXPECT_EQ(state, State::Done);
            } else {
                ++failedRuns;
                EXPECT_EQ(full.exitCode, 1);
                const QString message = QString::fromUtf8(full.err).trimmed();
                EXPECT_FALSE(message.isEmpty());
                EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
                EXPECT_TRUE(isGerman(message)) << message.toStdString();
                if (!doneAnyway.isEmpty() && message.startsWith(doneAnyway))
                    EXPECT_EQ(state, State::Done) << "the kept work was not finished at the next opening";
                else
                    EXPECT_EQ(state, State::Before) << "the failed run left a change";
            }
            EXPECT_EQ(integrityOf(world.databaseFile()), u"ok"_s);
            const PortableCopy::Result again = world.program().cli(arguments);
            EXPECT_EQ(again.exitCode, 0) << "the next run failed: " << again.err.toStdString();
            EXPECT_EQ(judge(), State::Done);
            if (HasFailure())
                return;
        }
        std::cout << name.toStdString() << " on a full disk: " << calls << " runs, " << failedRuns
                  << " reported the failure" << std::endl;
        EXPECT_GT(failedRuns, 0);
    }

    // The program's sentences start with one of its own words; a message of
    // the system or of a library alone would not.
    static bool isGerman(const QString& message)
    {
        static const QStringList starts = {u"Die "_s, u"Der "_s, u"Das "_s, u"Auf "_s, u"Eine "_s, u"Ein "_s,
                                           u"Im "_s};
        return std::any_of(starts.cbegin(), starts.cend(), [&](const QString& s) { return message.startsWith(s); });
    }

    ProgramWorld world;
};

TEST_F(FullDisk, BackupExportWritesNoFileOrAComplete)
{
    (void)world.run({u"add-person"_s, u"--name"_s, u"Anna"_s});
    writeFile(world.dataFolder() + u"/media/a.jpg"_s, incompressible(96 * 1024, 1));
    writeFile(world.dataFolder() + u"/media/b/c.jpg"_s, incompressible(64 * 1024, 2));
    const QString exports = world.path(u"exports"_s);
    QDir().mkpath(exports);
    world.save({u"exports"_s});
    const QStringList dataBefore = journalFiles(world.dataFolder());

    fillTheDiskAtEveryCall(u"backup export"_s, {u"backup"_s, u"export"_s, exports + u"/journal.kfxbackup"_s}, [&] {
        const QStringList files = everything(exports);
        if (journalFiles(world.dataFolder()) != dataBefore)
            return State::HalfDone;  // nothing in the data folder changes
        if (files.isEmpty())
            return State::Before;
        if (files != QStringList{u"/journal.kfxbackup"_s})
            return State::HalfDone;
        try {
            const AppDatabase::BackupInfo info =
                AppDatabase(world.program().folder()).inspectBackup(exports + u"/journal.kfxbackup"_s);
            return info.mediaCount == 2 ? State::Done : State::HalfDone;
        } catch (const StoreError&) {
            return State::HalfDone;
        }
    });
}

// A rename that fails in the media swap after the restore's commit must not
// leave the restored records with the old pictures once the journal opens
// again.
TEST_F(FullDisk, RestoreKeepsRecordsAndMediaTogether)
{
    const QString media = world.dataFolder() + u"/media"_s;
    (void)world.run({u"add-person"_s, u"--name"_s, u"Neu"_s});
    writeFile(media + u"/neu.jpg"_s, incompressible(96 * 1024, 1));
    writeFile(media + u"/sub/neu2.jpg"_s, incompressible(64 * 1024, 2));
    const QString backup = world.path(u"journal.kfxbackup"_s);
    (void)world.run({u"backup"_s, u"export"_s, backup});
    (void)world.run({u"add-person"_s, u"--name"_s, u"Alt"_s});
    writeFile(media + u"/neu.jpg"_s, incompressible(32 * 1024, 3));
    QDir(media + u"/sub"_s).removeRecursively();
    QDir(world.dataFolder() + u"/backups"_s).removeRecursively();
    world.save();

    struct Journal {
        QString database;
        QStringList media;
        bool operator==(const Journal&) const = default;
    };
    const auto seen = [&] {
        AppDatabase store(world.program().folder());
        return Journal{databaseFingerprint(store), folderFingerprint(media)};
    };
    const Journal old = seen();
    (void)world.run({u"backup"_s, u"restore"_s, backup});
    const Journal restored = seen();
    world.restore();

    fillTheDiskAtEveryCall(u"backup restore"_s, {u"backup"_s, u"restore"_s, backup}, [&] {
        // What the user finds is what the next start shows: its opening
        // finishes or undoes an interrupted swap of the media folders.
        const Journal now = seen();
        const QStringList leftovers =
            QDir(world.dataFolder()).entryList({u".media-*"_s}, QDir::AllEntries | QDir::Hidden);
        if (!leftovers.isEmpty())
            return State::HalfDone;
        // A safety backup that was written is complete; nothing else lies there.
        for (const QFileInfo& file : QDir(world.dataFolder() + u"/backups"_s).entryInfoList(QDir::Files | QDir::Hidden)) {
            try {
                (void)AppDatabase(world.program().folder()).inspectBackup(file.filePath());
            } catch (const StoreError&) {
                return State::HalfDone;
            }
        }
        return now == old ? State::Before : now == restored ? State::Done : State::HalfDone;
    }, u"Die Daten wurden wiederhergestellt, aber der Medienordner konnte nicht ersetzt werden"_s);
}

} // namespace
} // namespace flirtdex::test

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// With the disk full from the first call on, the journal is still read: the
// file opens for reading only, and the user is told so.
TEST(FullDiskReading, InfoPersonsAndInspectStillWork)
{
    ProgramWorld world;
    (void)world.run({u"add-person"_s, u"--name"_s, u"Anna"_s});
    const QString backup = world.path(u"journal.kfxbackup"_s);
    (void)world.run({u"backup"_s, u"export"_s, backup});
    const auto full = PortableCopy::Options::withEnvironment(iohook::failingFrom(1));
    const QList<QStringList> commands = {{u"info"_s}, {u"persons"_s}, {u"backup"_s, u"inspect"_s, backup}};
    for (const QStringList& command : commands) {
        const PortableCopy::Result run = world.program().cli(command, full);
        EXPECT_EQ(run.exitCode, 0) << command.join(u' ').toStdString() << ": " << run.err.toStdString();
        if (command.first() == u"persons"_s) {
            EXPECT_TRUE(run.out.contains("Anna")) << run.out.toStdString();
        }
    }
    const PortableCopy::Result info = world.program().cli({u"info"_s}, full);
    EXPECT_TRUE(QString::fromUtf8(info.err).contains(u"nur lesen"_s)) << info.err.toStdString();
    // A change is refused with a German sentence, and nothing is lost.
    const PortableCopy::Result change = world.program().cli({u"add-person"_s, u"--name"_s, u"Bea"_s}, full);
    EXPECT_EQ(change.exitCode, 1);
    const QByteArray persons = world.run({u"persons"_s});
    EXPECT_TRUE(persons.contains("Anna"));
    EXPECT_FALSE(persons.contains("Bea"));
}

// With only the data folder's disk full, a backup still goes to another
// disk (a stick, say): what leaves the journal needs no room beside it.
TEST(FullDiskReading, ABackupStillGoesToAnotherDisk)
{
    ProgramWorld world;
    (void)world.run({u"add-person"_s, u"--name"_s, u"Anna"_s});
    test::writeFile(world.dataFolder() + u"/media/anna.jpg"_s, QByteArray(64 * 1024, 'j'));
    QDir(world.dataFolder() + u"/backups"_s).removeRecursively();
    QTemporaryDir stick;
    const QString target = stick.path() + u"/journal.kfxbackup"_s;
    const PortableCopy::Result run =
        world.program().cli({u"backup"_s, u"export"_s, target},
                            PortableCopy::Options::withEnvironment(iohook::failingUnder(world.dataFolder())));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray inspected = world.run({u"backup"_s, u"inspect"_s, target});
    EXPECT_TRUE(inspected.contains("\"mediaCount\":1")) << inspected.toStdString();
}

} // namespace
} // namespace flirtdex::test
