// The one-time copy of the older data folder "data" into "portable_data".
#include "support/world.h"

#include "data/store/data_folder.h"

#include <QDir>
#include <QFile>

#include <filesystem>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

namespace {

// Copies a "data" folder into "portable_data" below a temporary program folder and checks which
// files arrive, which stay as they were and which must not appear. The parameterized test writes
// the files of a LegacyCase, runs the copy once and tells from the contents which side a file came
// from. The later tests run the copy through the store of a World, and call copyDirectory directly
// for links, overwriting and errors.
struct LegacyCase {
    const char* name;
    QStringList legacyFiles;   // relative to "data"
    QStringList presentFiles;  // relative to "portable_data", written before the copy
    QStringList expectCopied;  // relative to "portable_data", with the legacy content afterwards
    QStringList expectAbsent;  // relative to "portable_data"
};

// The instantiated suite runs as Cases/LegacyCopy, so the plain tests below that use the name
// LegacyCopy form a suite of their own.
class LegacyCopy : public ::testing::TestWithParam<LegacyCase> {};

} // namespace

TEST_P(LegacyCopy, CopiesOnlyWhatTheDataFolderLacks)
{
    const LegacyCase& c = GetParam();
    QTemporaryDir program;
    const QString legacy = program.path() + u"/data/"_s;
    const QString data = program.path() + u"/portable_data/"_s;
    // The content holds the side and the relative path. "legacy media/a.jpg" in the target
    // therefore proves both that the file was copied and that it landed in the right place.
    for (const QString& file : c.legacyFiles)
        writeFile(legacy + file, "legacy " + file.toUtf8());
    for (const QString& file : c.presentFiles)
        writeFile(data + file, "present " + file.toUtf8());

    datafolder::migrateLegacyData(program.path(), program.path() + u"/portable_data"_s);

    for (const QString& file : c.expectCopied)
        EXPECT_EQ(readFile(data + file), "legacy " + file.toUtf8()) << file.toStdString();
    for (const QString& file : c.expectAbsent)
        EXPECT_FALSE(QFile::exists(data + file)) << file.toStdString();
    for (const QString& file : c.presentFiles)
        EXPECT_EQ(readFile(data + file), "present " + file.toUtf8()) << "overwritten: " << file.toStdString();
    // The legacy folder is only read.
    for (const QString& file : c.legacyFiles)
        EXPECT_EQ(readFile(legacy + file), "legacy " + file.toUtf8());
}

// The cases fix three rules. A database is copied only if the target has none of that name. Its
// -wal and -shm files come along only together with it, because a write-ahead log fits just the
// database it was written for. A folder such as media is copied whole or, if the target already
// has it, not at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyCopy,
    ::testing::Values(
        LegacyCase{"EverythingIntoAnEmptyFolder",
                   {u"flirtdex.sqlite"_s, u"flirtdex.sqlite-wal"_s, u"flirtdex.sqlite-shm"_s,
                    u"flirtdex_demo.sqlite"_s, u"media/a.jpg"_s, u"media/sub/b.png"_s, u"backups/x.kfxbackup"_s},
                   {},
                   {u"flirtdex.sqlite"_s, u"flirtdex.sqlite-wal"_s, u"flirtdex.sqlite-shm"_s,
                    u"flirtdex_demo.sqlite"_s, u"media/a.jpg"_s, u"media/sub/b.png"_s, u"backups/x.kfxbackup"_s},
                   {u"flirtdex_demo.sqlite-wal"_s}},
        LegacyCase{"ExistingDatabaseStaysMediaIsCopiedWhole",
                   {u"flirtdex.sqlite"_s, u"media/a.jpg"_s, u"media/sub/b.png"_s},
                   {u"flirtdex.sqlite"_s},
                   {u"media/a.jpg"_s, u"media/sub/b.png"_s},
                   {}},
        LegacyCase{"CompanionsNeverBesideAnExistingDatabase",
                   {u"flirtdex.sqlite"_s, u"flirtdex.sqlite-wal"_s},
                   {u"flirtdex.sqlite"_s},
                   {},
                   {u"flirtdex.sqlite-wal"_s}},
        LegacyCase{"ExistingFolderIsLeftAsItIs",
                   {u"media/a.jpg"_s, u"media/b.jpg"_s, u"backups/old.kfxbackup"_s},
                   {u"media/a.jpg"_s},
                   {u"backups/old.kfxbackup"_s},
                   {u"media/b.jpg"_s}},
        LegacyCase{"CompanionWithoutItsDatabaseIsNotCopied",
                   {u"flirtdex_demo.sqlite-wal"_s},
                   {},
                   {},
                   {u"flirtdex_demo.sqlite-wal"_s, u"flirtdex_demo.sqlite"_s}}),
    [](const ::testing::TestParamInfo<LegacyCase>& tested) { return std::string(tested.param.name); });

TEST(LegacyCopy, NoLegacyFolderCreatesNothing)
{
    QTemporaryDir program;
    datafolder::migrateLegacyData(program.path(), program.path() + u"/portable_data"_s);
    // Not even an empty target folder may be left behind.
    EXPECT_FALSE(QDir(program.path() + u"/portable_data"_s).exists());
}

TEST(LegacyCopy, RemovedFilesComeBackWhileTheLegacyFolderHoldsThem)
{
    World world;
    writeFile(world.path(u"data/flirtdex.sqlite"_s), {});
    (void)world.db().db();  // an empty legacy file opens as a new database
    world.reopen();
    // Deleted only after the reopening, so the next access, storageRoot(), finds the file gone and
    // has to bring it back.
    QFile::remove(world.dataFolder() + u"/flirtdex.sqlite"_s);
    // This folder appears after the first copy. It is still picked up, because the target has no
    // media folder yet.
    writeFile(world.path(u"data/media/p.jpg"_s), "picture");
    (void)world.db().storageRoot();
    EXPECT_TRUE(QFile::exists(world.dataFolder() + u"/flirtdex.sqlite"_s));
    EXPECT_EQ(readFile(world.dataFolder() + u"/media/p.jpg"_s), "picture");
}

TEST(CopyDirectory, SkipsLinksAndReplacesFiles)
{
    QTemporaryDir root;
    const QString source = root.path() + u"/source"_s;
    const QString target = root.path() + u"/target"_s;
    writeFile(source + u"/a.txt"_s, "new");
    writeFile(source + u"/deep/b.txt"_s, "b");
    writeFile(root.path() + u"/outside/secret.txt"_s, "secret");
    // Both links lead out of the source tree. Following the first would bring secret.txt into
    // target/link, following the second would store its content as file-link.
    std::filesystem::create_symlink(QString(root.path() + u"/outside"_s).toStdString(), QString(source + u"/link"_s).toStdString());
    std::filesystem::create_symlink(QString(root.path() + u"/outside/secret.txt"_s).toStdString(),
                                    QString(source + u"/file-link"_s).toStdString());
    // Unlike the migration, which keeps files that are already there, copyDirectory replaces them.
    writeFile(target + u"/a.txt"_s, "old");

    datafolder::copyDirectory(source, target);

    EXPECT_EQ(readFile(target + u"/a.txt"_s), "new");
    EXPECT_EQ(readFile(target + u"/deep/b.txt"_s), "b");
    // exists() follows links and would say false for a broken one. The linked places still exist
    // here, so a copied link would be noticed.
    EXPECT_FALSE(QFileInfo::exists(target + u"/link"_s));
    EXPECT_FALSE(QFileInfo::exists(target + u"/file-link"_s));
}

TEST(CopyDirectory, AFailedCopyReachesTheCaller)
{
    QTemporaryDir root;
    const QString source = root.path() + u"/source"_s;
    writeFile(source + u"/a.txt"_s, "a");
    // The target's place is taken by a file: the folder cannot be made.
    writeFile(root.path() + u"/target"_s, "file");
    EXPECT_THROW(datafolder::copyDirectory(source, root.path() + u"/target"_s), FileSystemError);
}
