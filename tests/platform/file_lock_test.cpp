// The lock between programs on the journal: shared by every program that has
// it open, held alone by the one that replaces its file. Two objects of one
// process exclude each other as two programs do.
#include "platform/file_lock.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace flirtdex::platform {
namespace {

using namespace Qt::StringLiterals;

TEST(SharedFileLock, ManyShareItOrOneHoldsItAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"journal.lock"_s);
    SharedFileLock window(path);
    auto commandLine = std::make_unique<SharedFileLock>(path);
    ASSERT_TRUE(window.share());
    ASSERT_TRUE(commandLine->share());

    // Neither may replace the file while the other has it open, and a refusal
    // keeps what each held.
    EXPECT_FALSE(commandLine->takeAlone());
    EXPECT_TRUE(commandLine->isShared());
    EXPECT_FALSE(window.takeAlone());
    EXPECT_TRUE(window.isShared());

    // Alone once the other has let go or ended, which frees its share.
    commandLine->release();
    EXPECT_FALSE(commandLine->isShared());
    EXPECT_TRUE(window.takeAlone());
    EXPECT_FALSE(commandLine->share());
    window.backToShared();
    EXPECT_TRUE(commandLine->share());  // a released lock is taken again
    commandLine.reset();
    EXPECT_TRUE(window.takeAlone());
}

TEST(SharedFileLock, AloneKeepsOthersOutUntilItIsSharedAgain)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"journal.lock"_s);
    SharedFileLock converting(path);
    ASSERT_TRUE(converting.share());
    ASSERT_TRUE(converting.takeAlone());
    EXPECT_TRUE(converting.isAlone());

    SharedFileLock opening(path);
    EXPECT_FALSE(opening.share());
    EXPECT_FALSE(opening.takeAlone());

    converting.backToShared();
    EXPECT_TRUE(converting.isShared());
    EXPECT_TRUE(opening.share());
    EXPECT_FALSE(converting.takeAlone());

    // The last one left may take it alone; a lock that ends frees it.
    {
        SharedFileLock last(folder.filePath(u"other.lock"_s));
        ASSERT_TRUE(last.takeAlone());
    }
    SharedFileLock after(folder.filePath(u"other.lock"_s));
    EXPECT_TRUE(after.share());
}

TEST(SharedFileLock, AFolderNobodyMayWriteInNeedsNoLock)
{
    SharedFileLock nowhere(u"/nonexistent-folder/journal.lock"_s);
    EXPECT_TRUE(nowhere.share());
    EXPECT_FALSE(nowhere.isShared());
    EXPECT_FALSE(nowhere.takeAlone());
}

} // namespace
} // namespace flirtdex::platform
