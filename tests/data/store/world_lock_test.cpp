// Locking an unlocked, encrypted world again: the key and every connection
// go, work that runs finishes on its own connection, and the unlock brings
// all of it back.
#include "core/app_security.h"
#include "data/store/sqlite_wrap.h"
#include "support/world.h"

#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class WorldLock : public ::testing::Test {
protected:
    static constexpr char16_t secret[] = u"Sommer am Meer";

    WorldLock()
    {
        world.db().savePerson({{u"name"_s, u"Zebulonia"_s}});
        EXPECT_FALSE(AppSecurity::configurePinNow(world.db(), QString::fromUtf16(secret)).isEmpty());
    }

    // The files of the data folder this process holds open (the database,
    // its log and its index), or nothing where the system does not tell.
    QStringList openDatabaseFiles() const
    {
        QStringList open;
        const QString database = QFileInfo(world.path(u"portable_data/flirtdex.sqlite"_s)).canonicalFilePath();
        const QDir descriptors(u"/proc/self/fd"_s);
        for (const QFileInfo& entry : descriptors.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString target = entry.symLinkTarget();
            if (target.startsWith(database))
                open << target;
        }
        return open;
    }
    static bool systemTellsOpenFiles() { return QFileInfo::exists(u"/proc/self/fd"_s); }

    qint64 persons() { return sql::scalarInt(world.db().db(), "SELECT count(*) FROM persons"); }

    test::World world;
};

TEST_F(WorldLock, WipesTheKeyAndClosesEveryConnection)
{
    // A background read leaves its connection in the pool.
    ASSERT_TRUE(test::waitFor(world.db().readInBackground([](StoreReader store) {
        return store.activePersonCount();
    })));
    if (systemTellsOpenFiles()) {
        ASSERT_FALSE(openDatabaseFiles().isEmpty());
    }
    const std::weak_ptr<const crypto::SecretKey> key = world.db().worldKey()->key();
    ASSERT_FALSE(key.expired());

    world.db().lockWorld();
    EXPECT_TRUE(key.expired()) << "no copy of the key is left";
    EXPECT_FALSE(world.db().hasDataKey());
    EXPECT_TRUE(world.db().worldLocked());
    EXPECT_FALSE(world.db().isOpen());
    if (systemTellsOpenFiles()) {
        EXPECT_EQ(openDatabaseFiles(), QStringList());
    }
    EXPECT_THROW((void)world.db().db(), LockedWorldError);
    QFuture<qint64> read = world.db().readInBackground([](StoreReader store) {
        return store.activePersonCount();
    });
    ASSERT_TRUE(test::waitFor(read));
    EXPECT_THROW(read.waitForFinished(), LockedWorldError);

    // The unlock derives the key again and the store opens as before.
    EXPECT_FALSE(AppSecurity::checkPinNow(world.db(), u"sommer am meer"_s));
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_EQ(persons(), 1);
    world.db().savePerson({{u"name"_s, u"Walterinchen"_s}});
    EXPECT_EQ(persons(), 2);
}

// A read that runs when the window locks ends with what it read; its
// connection is closed then instead of being kept for the next read.
TEST_F(WorldLock, AReadRunningAtTheLockFinishesAndLetsGoOfItsConnection)
{
    QSemaphore started;
    QSemaphore goOn;
    QFuture<qint64> read = world.db().readInBackground([&](StoreReader store) {
        const qint64 first = store.activePersonCount();
        started.release();
        goOn.acquire();
        return first + store.activePersonCount();
    });
    ASSERT_TRUE(started.tryAcquire(1, 30000));
    world.db().lockWorld();
    goOn.release();
    ASSERT_TRUE(test::waitFor(read));
    EXPECT_EQ(read.result(), 2);
    if (systemTellsOpenFiles()) {
        EXPECT_EQ(openDatabaseFiles(), QStringList());
    }
    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    EXPECT_EQ(persons(), 1);
}

// What a worker changes while the window is locked reaches the pages after
// the unlock, when they can read again.
TEST_F(WorldLock, ChangesWaitForTheUnlock)
{
    world.db().lockWorld();
    QSignalSpy changed(&world.db(), &AppDatabase::changed);
    const int before = world.db().changes();
    world.db().notifyChanged(ChangeTopic::Persons);
    world.db().notifyChanged(ChangeTopic::Goals);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(world.db().changes(), before);

    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), QString::fromUtf16(secret)));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).value<ChangeTopics>(), ChangeTopics(ChangeTopic::Persons | ChangeTopic::Goals));
    EXPECT_EQ(world.db().changes(), before + 1);
}

// A plain world has no key to wipe: it stays open.
TEST(WorldLockPlain, LeavesAPlainWorldOpen)
{
    test::World world;
    world.db().savePerson({{u"name"_s, u"Zebulonia"_s}});
    world.db().lockWorld();
    EXPECT_TRUE(world.db().isOpen());
    EXPECT_FALSE(world.db().worldLocked());
    EXPECT_EQ(sql::scalarInt(world.db().db(), "SELECT count(*) FROM persons"), 1);
}

} // namespace
} // namespace flirtdex
