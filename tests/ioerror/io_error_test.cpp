// The store under a failing disk: every write, sync and truncation of the
// database and its journal fails in turn, once (an I/O error) and from then on
// (a full disk). The operation reports a German error, leaves nothing
// half-done, raises the change counter only for a change that happened, and
// the journal works afterwards.
#include "fault_vfs.h"

#include "data/records/records.h"
#include "support/fingerprint.h"
#include "support/program_world.h"
#include "support/world.h"

#include "data/store/data_folder.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// What the user sees of an operation's work. Part: a part the operation
// promises to keep (the import keeps the rows before a failing one).
enum class State { Before, Part, Done, HalfDone };

const char* nameOf(State state)
{
    switch (state) {
    case State::Before: return "as before";
    case State::Part: return "a kept part";
    case State::Done: return "done";
    case State::HalfDone: return "half-done";
    }
    return "?";
}

// Matched as the beginning of a message, so that what follows can be checked on its own. The order
// matters: the import on a full disk takes the first text as the one for missing space.
const QStringList& germanDiskErrors()
{
    static const QStringList texts = {
        u"Auf dem Datenträger ist kein Platz mehr: Die Datenbank konnte nicht geschrieben werden."_s,
        u"Die Datenbankdatei konnte nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler)."_s};
    return texts;
}

// Holds two folders: _program, where the store under test works, and _saved, the journal that
// prepare built. fresh copies the second over the first, so each run meets the same files whatever
// the run before left behind.
class IoErrors : public ::testing::Test {
protected:
    // A connection keeps the file layer it was opened with, so the layer has to be the default
    // before a test opens its first store.
    static void SetUpTestSuite() { faultvfs::install(); }

    // One change to the journal and the way to judge it. judge has to work from the stored data
    // alone, as it is also given a store that was reopened after the run, and running the
    // operation again after a failure has to end in Done.
    struct Operation {
        QString name;
        std::function<void(AppDatabase&)> run;
        std::function<State(AppDatabase&)> judge;
        // The error's German sentence is followed by this one (checked as a
        // regular expression on what follows), when set.
        std::function<bool(AppDatabase&, const QString& rest)> errorTail = {};
        // NoSpace has to be asked for; the import does so.
        std::vector<faultvfs::Failure> failures = {faultvfs::Failure::IoError, faultvfs::Failure::DiskFull};
    };

    QString dataFolder() const { return _program.path() + u"/portable_data"_s; }

    // Builds the journal every run starts from.
    void prepare(const std::function<void(AppDatabase&)>& setUp)
    {
        {
            // The inner block closes the store before its folder is copied, so that no open
            // connection changes the files meanwhile.
            AppDatabase database(_program.path(), _clock);
            setUp(database);
        }
        // This removes the folder itself along with an earlier journal, hence the mkpath after it.
        QDir(_saved.path()).removeRecursively();
        QDir().mkpath(_saved.path());
        datafolder::copyDirectory(dataFolder(), _saved.path());
    }

    // Deletes the data folder, so a store from an earlier call has to be closed by then. The new
    // store is opened here already: the writes of the opening then come before arm or disarm sets
    // the count to zero and are not taken for the operation's.
    std::unique_ptr<AppDatabase> fresh()
    {
        QDir(dataFolder()).removeRecursively();
        QDir().mkpath(dataFolder());
        datafolder::copyDirectory(_saved.path(), dataFolder());
        auto database = std::make_unique<AppDatabase>(_program.path(), _clock);
        (void)database->db();
        return database;
    }

    // Fails each call of the operation in turn, both ways, until the
    // operation makes fewer calls than the number failed.
    void failEveryCall(const Operation& operation)
    {
        int runs = 0;
        int injected = 0;
        for (const faultvfs::Failure failure : operation.failures) {
            // The number of calls needs no measuring beforehand: with five calls, runs 1 to 5 meet
            // a fault, and run 6 meets none, has to succeed and ends the loop. With NoSpace the
            // loop ends once no growing write is left from that call on.
            for (int call = 1;; ++call) {
                SCOPED_TRACE(operation.name.toStdString() + ", failing call " + std::to_string(call)
                             + (failure == faultvfs::Failure::DiskFull  ? " and every later one"
                                : failure == faultvfs::Failure::NoSpace ? " and every later growth"
                                                                        : " once"));
                std::unique_ptr<AppDatabase> database = fresh();
                // Without this start the states found after the run would say nothing about what
                // it changed.
                ASSERT_EQ(operation.judge(*database), State::Before);
                const int changes = database->changes();

                faultvfs::arm(call, failure);
                std::optional<QString> error;
                // Just the store's own error is expected; another exception leaves this function
                // and fails the test.
                try {
                    operation.run(*database);
                } catch (const StoreError& failed) {
                    error = failed.message();
                }
                const int failedCalls = faultvfs::failed();
                // Disarmed before judging and repeating, as a full disk would otherwise go on
                // failing their calls too.
                faultvfs::disarm();
                const State state = operation.judge(*database);
                if (failedCalls == 0) {
                    // The text after the check is evaluated when the check fails, and then error
                    // holds a value.
                    EXPECT_FALSE(error) << error->toStdString();
                    EXPECT_EQ(state, State::Done);
                    break;
                }
                ++runs;
                // Can grow faster than runs, as one run on a full disk may have several calls
                // refused.
                injected += failedCalls;

                if (error) {
                    // The message has to begin with a known sentence. The rest has to be empty,
                    // unless the operation brings an errorTail that accepts it.
                    const auto known = std::find_if(germanDiskErrors().cbegin(), germanDiskErrors().cend(),
                                                    [&](const QString& text) { return error->startsWith(text); });
                    EXPECT_TRUE(known != germanDiskErrors().cend()) << error->toStdString();
                    if (known != germanDiskErrors().cend()) {
                        const QString rest = error->mid(known->size());
                        EXPECT_TRUE(operation.errorTail ? operation.errorTail(*database, rest) : rest.isEmpty())
                            << error->toStdString();
                    }
                }
                else
                    EXPECT_EQ(state, State::Done) << "no error, but " << nameOf(state);
                // Checked with and without an error: an operation may report a fault and still
                // have done all of its work, but a torn state is wrong in both cases.
                EXPECT_NE(state, State::HalfDone);
                // Both sides are yes or no: the counter has to differ exactly when something was
                // stored. A kept part counts as a change, so it has to raise the counter as well.
                EXPECT_EQ(database->changes() != changes, state != State::Before)
                    << "the change counter does not tell what happened: " << nameOf(state);

                // The journal works afterwards: the same connection repeats
                // the operation, and the file is intact and opens again.
                if (state != State::Done) {
                    // Left out after Done, because a second run could add the work twice: two
                    // persons named "Neu" would be judged half-done.
                    EXPECT_NO_THROW(operation.run(*database));
                    EXPECT_EQ(operation.judge(*database), State::Done);
                }
                // Closed first, so that the integrity check and the reopened store see what
                // reached the files and not what this connection still holds.
                database.reset();
                EXPECT_EQ(integrityOf(dataFolder() + u'/' + QString::fromUtf16(datafolder::normalDatabase)), u"ok"_s);
                AppDatabase reopened(_program.path(), _clock);
                EXPECT_EQ(operation.judge(reopened), State::Done);
                // Stops at the first call that went wrong; the EXPECT checks above do not end the
                // loop by themselves.
                if (HasFailure())
                    return;
            }
        }
        std::cout << operation.name.toStdString() << ": " << runs << " failing runs, " << injected
                  << " I/O faults injected" << std::endl;
        // Guards against an empty success: if no call passed through the layer, the first run of
        // each kind would already end its loop.
        EXPECT_GT(runs, 0);
    }

    // Shared by all stores of the test, so times taken from it are the same in each run.
    std::shared_ptr<FixedClock> _clock = std::make_shared<FixedClock>(fixedNow());
    QTemporaryDir _program;
    QTemporaryDir _saved;
};

qint64 scalar(AppDatabase& database, const char* query, const QVariantList& values = {})
{
    return sql::scalarInt(database.db(), query, values);
}

// Inserts by SQL instead of savePerson, with fixed ids and times the tests can refer to. The id
// "p1" gives the alias "_anonymous_p1".
void addPerson(AppDatabase& database, const char* id, const char* name)
{
    sql::Statement insert(database.db(), "INSERT INTO persons(id,alias,name,created_at,updated_at) VALUES(?,?,?,'t','t')");
    insert.bindAll(QVariantList{QString::fromUtf8(id), QString(u"_anonymous_"_s + QString::fromUtf8(id)),
                                QString::fromUtf8(name)})
        .run();
}

// The row and its points: both or neither.
State rowWithPoints(qint64 rows, qint64 points, qint64 pointsBefore)
{
    // points counts entries of the activity log, not their worth. With 3 entries before, 0 rows
    // and 3 entries are Before, 1 row and 4 entries are Done; 1 and 3, 0 and 4, or 2 and 5 are
    // half-done.
    if (rows == 0 && points == pointsBefore)
        return State::Before;
    if (rows == 1 && points == pointsBefore + 1)
        return State::Done;
    return State::HalfDone;
}

// A write with points commits row and points together (also Rate and
// AddEntryWithTags): a failed write of the points must not keep the row.
TEST_F(IoErrors, SavePerson)
{
    // An empty journal is enough; asking for the connection makes the store open and create its
    // files.
    prepare([](AppDatabase& database) { (void)database.db(); });
    qint64 points = 0;
    {
        // Counted in a store of its own, closed at the end of the block, before failEveryCall
        // replaces the folder beneath it.
        auto database = fresh();
        points = scalar(*database, "SELECT count(*) FROM activity_log");
    }
    failEveryCall({u"save-person"_s,
                   [](AppDatabase& database) {
                       database.savePerson({{u"name"_s, u"Neu"_s}, {u"location"_s, u"Köln"_s}});
                   },
                   [&](AppDatabase& database) {
                       return rowWithPoints(scalar(database, "SELECT count(*) FROM persons WHERE name='Neu'"),
                                            scalar(database, "SELECT count(*) FROM activity_log"), points);
                   }});
}

TEST_F(IoErrors, Rate)
{
    prepare([](AppDatabase& database) { addPerson(database, "p1", "Anna"); });
    qint64 points = 0;
    QString category;
    {
        auto database = fresh();
        points = scalar(*database, "SELECT count(*) FROM activity_log");
        // Read from one copy but valid in each run, as all of them start from the same saved
        // files.
        category = database->ratingsFor(u"p1"_s).first().value(u"id"_s).toString();
    }
    failEveryCall({u"rate"_s,
                   [&](AppDatabase& database) { database.saveRating(u"p1"_s, category, 7.5); },
                   [&](AppDatabase& database) {
                       // Looks for the new value, so a rating without it is not taken for the
                       // saved one. 7.5 is exact in binary, which makes the comparison with =
                       // reliable.
                       return rowWithPoints(
                           scalar(database, "SELECT count(*) FROM ratings WHERE person_id='p1' AND value=7.5"),
                           scalar(database, "SELECT count(*) FROM activity_log"), points);
                   }});
}

TEST_F(IoErrors, AddEntryWithTags)
{
    prepare([](AppDatabase& database) {
        addPerson(database, "p1", "Anna");
        sql::exec(database.db(), "INSERT INTO tags(id,name) VALUES('t1','eins'),('t2','zwei')");
    });
    qint64 points = 0;
    {
        auto database = fresh();
        points = scalar(*database, "SELECT count(*) FROM activity_log");
    }
    failEveryCall({u"add-entry"_s,
                   [](AppDatabase& database) {
                       EventDraft event;
                       event.personId = u"p1"_s;
                       event.title = u"Kino"_s;
                       event.happenedAt = fixedNow();
                       event.rating = 4;
                       event.tagIds = {u"t1"_s, u"t2"_s};
                       database.addEvent(event);
                   },
                   [&](AppDatabase& database) {
                       const qint64 events = scalar(database, "SELECT count(*) FROM events WHERE title='Kino'");
                       const qint64 links = scalar(database, "SELECT count(*) FROM event_tags");
                       // The event has two tags, so 0 events with 0 links or 1 event with 2 links
                       // may go on to the check of the points. One event with a single link is
                       // torn, even if its points are there.
                       if (links != 2 * events)
                           return State::HalfDone;
                       return rowWithPoints(events, scalar(database, "SELECT count(*) FROM activity_log"), points);
                   }});
}

// Whole rows only, and the first ones of the list: the rows before a failing
// one stay stored. Judges an import of the rows "Import 1" to "Import N".
State importedPrefix(AppDatabase& database, qint64 rows)
{
    // Counts all persons, so the journal has to start without any.
    const qint64 imported = scalar(database, "SELECT count(*) FROM persons");
    // substr(name, 8) is what follows "Import ": for "Import 12" it is "12", and the place has to
    // be "Ort 12". DISTINCT makes a row stored twice show up as a difference to imported.
    const qint64 whole = scalar(database,
                                "SELECT count(DISTINCT name) FROM persons WHERE "
                                "location = 'Ort ' || substr(name, 8) AND alias = '_anonymous_' || id");
    // Different numbers from 1 up whose highest equals their count leave no gap: rows 1, 2, 3 give
    // 3 and 3, while rows 1, 2, 4 give 3 and 4 and are half-done. An empty table has no maximum,
    // which has to read as 0 here for Before.
    const qint64 last = scalar(database, "SELECT max(CAST(substr(name, 8) AS INTEGER)) FROM persons");
    if (whole != imported || last != imported)
        return State::HalfDone;
    return imported == 0 ? State::Before : imported == rows ? State::Done : State::Part;
}

// The failed import names the rows it stored.
bool namesTheImportedRows(AppDatabase& database, const QString& rest)
{
    // The number comes from the table, so the message has to agree with what is stored. The
    // sentence is expected after a failure with 0 rows kept, too.
    return rest == u' ' + QString::number(scalar(database, "SELECT count(*) FROM persons"))
                       + u" Profile wurden bis dahin importiert."_s;
}

QString writePersonList(const QString& file, int rows)
{
    // The numbers in name and place match on each line, which lets importedPrefix recognise a
    // whole row.
    QByteArray csv = "Name,Ort\n";
    for (int row = 1; row <= rows; ++row)
        csv += "Import " + QByteArray::number(row) + ",Ort " + QByteArray::number(row) + '\n';
    writeFile(file, csv);
    return file;
}

// 1,500 rows are stored in several transactions, so the failures fall inside
// a step with rows pending as well as between steps.
TEST_F(IoErrors, ImportCsv)
{
    constexpr int rows = 1500;
    // Lies beside the data folder, not in it, so fresh does not delete it between the runs.
    const QString file = writePersonList(_program.path() + u"/people.csv"_s, rows);
    prepare([](AppDatabase& database) { (void)database.db(); });
    // State::Part is a valid outcome here. The repeated import then starts with some rows already
    // stored and still has to end with exactly 1500, so it must not double them.
    failEveryCall({u"import"_s,
                   [&](AppDatabase& database) { (void)database.importPersonsCsv(file); },
                   [&](AppDatabase& database) { return importedPrefix(database, rows); }, namesTheImportedRows,
                   {faultvfs::Failure::IoError, faultvfs::Failure::DiskFull, faultvfs::Failure::NoSpace}});
}

// A disk that fills up while a step's rows are written: the journal already
// holds the space of the rows written before, and they stay stored. The disk
// fills at a quarter, half and three quarters of the import's writes, and
// right after the first row's.
TEST_F(IoErrors, ImportOnAFullDiskKeepsTheRowsThatFit)
{
    constexpr int rows = 1500;
    const QString file = writePersonList(_program.path() + u"/people.csv"_s, rows);
    const QString one = writePersonList(_program.path() + u"/one.csv"_s, 1);
    prepare([](AppDatabase& database) { (void)database.db(); });
    // Measures an import without faults. disarm comes after fresh, so the calls of the opening are
    // left out, just as arm leaves them out in the loop below.
    const auto callsOf = [&](const QString& list) {
        std::unique_ptr<AppDatabase> database = fresh();
        faultvfs::disarm();
        (void)database->importPersonsCsv(list);
        return faultvfs::calls();
    };
    const int firstRow = callsOf(one);
    const int all = callsOf(file);
    // Makes sure the points differ in kind: a quarter of all calls is then at least twice what a
    // single row needs. With 6 calls for one row and 400 in all, the disk fills from calls 7, 100,
    // 200 and 300.
    ASSERT_GT(all, 8 * firstRow);
    for (const int call : {firstRow + 1, all / 4, all / 2, 3 * all / 4}) {
        SCOPED_TRACE("the disk is full from call " + std::to_string(call) + " of " + std::to_string(all));
        std::unique_ptr<AppDatabase> database = fresh();
        const int changes = database->changes();
        faultvfs::arm(call, faultvfs::Failure::NoSpace);
        QString error;
        try {
            (void)database->importPersonsCsv(file);
        } catch (const StoreError& failed) {
            error = failed.message();
        }
        faultvfs::disarm();
        // Neither nothing nor everything: at least the first row has to be kept, and the import
        // must not reach the end.
        EXPECT_EQ(importedPrefix(*database, rows), State::Part) << error.toStdString();
        EXPECT_TRUE(error.startsWith(germanDiskErrors().first())) << error.toStdString();
        EXPECT_TRUE(namesTheImportedRows(*database, error.mid(germanDiskErrors().first().size())))
            << error.toStdString();
        // One step for the whole import, however many transactions it committed before it failed.
        EXPECT_EQ(database->changes(), changes + 1);
        // The same connection has to take up the import again once there is space.
        EXPECT_NO_THROW((void)database->importPersonsCsv(file));
        EXPECT_EQ(importedPrefix(*database, rows), State::Done);
    }
}

TEST_F(IoErrors, Restore)
{
    // Outside the data folder, so the backup outlives the copying in fresh.
    const QString backup = _program.path() + u"/journal.kfxbackup"_s;
    const QString media = dataFolder() + u"/media"_s;
    // The backup holds "Neu" and one picture. Afterwards the journal gets another person, other
    // content under the same picture name and a second picture, so a restore has to replace a file
    // and remove one, and a mix of old and new can be told apart.
    prepare([&](AppDatabase& database) {
        addPerson(database, "p1", "Neu");
        writeFile(media + u"/neu.jpg"_s, "the restored picture");
        (void)database.exportBackup({.automatic = false, .destinationPath = backup});
        database.purgePerson(u"p1"_s);
        addPerson(database, "p2", "Alt");
        writeFile(media + u"/neu.jpg"_s, "the old picture");
        writeFile(media + u"/alt.jpg"_s, "another old picture");
    });
    QString oldJournal;
    QStringList oldMedia;
    QString restoredJournal;
    QStringList restoredMedia;
    {
        // Takes both fingerprints from one store: the journal as prepared, then the same journal
        // after a restore without faults. These two are the outcomes the runs are measured
        // against.
        auto database = fresh();
        oldJournal = databaseFingerprint(*database);
        oldMedia = folderFingerprint(media);
        database->restoreBackup(backup);
        restoredJournal = databaseFingerprint(*database);
        restoredMedia = folderFingerprint(media);
    }
    failEveryCall({u"restore"_s,
                   [&](AppDatabase& database) { database.restoreBackup(backup); },
                   [&](AppDatabase& database) {
                       // Records and pictures have to come from the same side. Restored records
                       // with the old pictures, or the other way round, match neither pair and are
                       // half-done.
                       const QString journal = databaseFingerprint(database);
                       const QStringList pictures = folderFingerprint(media);
                       if (journal == oldJournal && pictures == oldMedia)
                           return State::Before;
                       if (journal == restoredJournal && pictures == restoredMedia)
                           return State::Done;
                       return State::HalfDone;
                   }});
}

} // namespace
} // namespace flirtdex::test
