// A restore cut short at each step of its media swap: the next opening shows
// either the old journal with the old pictures or the restored one with the
// restored pictures, never a mix, and leaves no temporary folder behind.
#include "backup_support.h"
#include "support/world.h"

#include "data/backup/media_swap.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFile>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// What a crash left: each flag is one step of the restore that was done.
struct CutShort {
    const char* name;
    bool partlyUnpacked;  // a prepared folder without a journal
    bool journal;         // the journal names the prepared folder
    bool committed;       // the restored tables are in the database
    bool token;           // with the swap's token in the settings
    bool oldMovedAside;
    bool newInPlace;
    bool restored;        // what the next opening must show
    friend void PrintTo(const CutShort& c, std::ostream* out) { *out << c.name; }
};

const QString prepared = u".media-restore-cut"_s;
const QString aside = u".media-old-cut"_s;
const QString token = u"cut-token"_s;

class MediaSwapRecovery : public ::testing::TestWithParam<CutShort> {
protected:
    void SetUp() override
    {
        // The journal the backup holds ...
        sql::exec(world.db().db(), "INSERT INTO persons(id,alias,name,created_at,updated_at) "
                                   "VALUES('new','a','Neu','t','t')");
        writeNewMedia(media());
        source = world.db().exportBackup({.automatic = false, .destinationPath = world.path(u"new.kfxbackup"_s)});
        // ... and the one it replaces.
        sql::exec(world.db().db(), "DELETE FROM persons WHERE id='new'");
        sql::exec(world.db().db(), "INSERT INTO persons(id,alias,name,created_at,updated_at) "
                                   "VALUES('old','a','Alt','t','t')");
        QDir(media()).removeRecursively();
        writeOldMedia(media());
    }

    QString data(const QString& name) const { return world.dataFolder() + u'/' + name; }
    QString media() const { return data(u"media"_s); }
    static void writeNewMedia(const QString& folder)
    {
        writeFile(folder + u"/new.jpg"_s, "new picture");
        writeFile(folder + u"/x/deep.jpg"_s, "new deep picture");
    }
    static void writeOldMedia(const QString& folder) { writeFile(folder + u"/old.jpg"_s, "old picture"); }

    QStringList personNames()
    {
        QStringList names;
        for (const Row& row : world.db().table(u"persons"_s))
            names << row.value(u"name"_s).toString();
        return names;
    }

    // Builds the files a crash after the case's steps leaves behind.
    void cutShort(const CutShort& c)
    {
        if (c.committed) {
            world.db().restoreBackup(source);  // tables and media of the backup, then undo the file steps
            ASSERT_TRUE(QDir().rename(media(), data(prepared)));
            writeOldMedia(media());
            if (c.oldMovedAside || c.newInPlace) {
                ASSERT_TRUE(QDir().rename(media(), data(aside)));
            }
            if (c.newInPlace) {
                ASSERT_TRUE(QDir().rename(data(prepared), media()));
            }
            if (c.token)
                world.db().setSetting(keys::mediaSwapToken, token);
        } else if (c.journal || c.partlyUnpacked) {
            writeNewMedia(data(prepared));
            if (c.partlyUnpacked)
                QFile::remove(data(prepared) + u"/x/deep.jpg"_s);
        }
        if (c.journal)
            backup::writeJournal(world.dataFolder(), {u"flirtdex.sqlite"_s, token, prepared, aside});
    }

    void expectRecovered(bool restored)
    {
        EXPECT_EQ(personNames(), restored ? QStringList{u"Neu"_s} : QStringList{u"Alt"_s});
        if (restored) {
            writeNewMedia(world.path(u"expected"_s));
        } else {
            writeOldMedia(world.path(u"expected"_s));
        }
        EXPECT_EQ(folderFingerprint(media()), folderFingerprint(world.path(u"expected"_s)));
        EXPECT_EQ(world.db().setting(keys::mediaSwapToken), std::nullopt);
        const QStringList left = QDir(world.dataFolder())
                                     .entryList({u".media-*"_s}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_TRUE(left.isEmpty()) << left.join(u", "_s).toStdString();
    }

    World world;
    QString source;
};

TEST_P(MediaSwapRecovery, NextOpeningFinishesOrUndoesTheSwap)
{
    const CutShort& c = GetParam();
    cutShort(c);
    if (HasFatalFailure())
        return;
    world.reopen();
    expectRecovered(c.restored);
    // Settled: a further opening changes nothing.
    world.reopen();
    expectRecovered(c.restored);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MediaSwapRecovery,
    ::testing::Values(
        CutShort{"whileUnpacking", true, false, false, false, false, false, false},
        CutShort{"beforeTheCommit", false, true, false, false, false, false, false},
        CutShort{"afterTheCommit", false, true, true, true, false, false, true},
        CutShort{"oldMediaAside", false, true, true, true, true, false, true},
        CutShort{"newMediaInPlace", false, true, true, true, true, true, true},
        CutShort{"tokenDeleted", false, true, true, false, true, true, true},
        CutShort{"journalRemoved", false, false, true, false, true, true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// While a restore of another process holds the lock, an opening leaves its
// folders alone; once that process is gone, the next opening recovers.
TEST_F(MediaSwapRecovery, RestoreInProgressElsewhereIsLeftAlone)
{
    cutShort({"afterTheCommit", false, true, true, true, false, false, true});
    {
        const std::unique_ptr<QLockFile> running = backup::lockMediaSwap(world.dataFolder());
        world.reopen();
        EXPECT_EQ(personNames(), QStringList{u"Neu"_s});
        EXPECT_EQ(readFile(media() + u"/old.jpg"_s), "old picture");
        EXPECT_TRUE(QFile::exists(data(QString::fromUtf16(backup::mediaSwapJournal))));
        EXPECT_TRUE(QDir(data(prepared)).exists());
    }
    world.reopen();
    expectRecovered(true);
}

// A restore killed between creating its lock file and writing its details
// into it leaves an empty lock file: it holds nothing, so the next opening
// still recovers and a new restore can start.
TEST_F(MediaSwapRecovery, AnEmptyLockFileHoldsNothing)
{
    cutShort({"afterTheCommit", false, true, true, true, false, false, true});
    const QString lockFile = data(QString::fromUtf16(backup::mediaSwapLock));
    QFile empty(lockFile);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    world.reopen();
    expectRecovered(true);
    EXPECT_FALSE(QFile::exists(lockFile));

    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_NE(backup::lockMediaSwap(world.dataFolder()), nullptr);
}

} // namespace
} // namespace flirtdex::test
