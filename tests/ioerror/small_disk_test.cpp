// A real full disk, not a failing call: the data folder lies on a tmpfs of
// 1.5 MB, which the import fills. The rows stored before the disk ran full
// stay and are named, a backup onto the full disk says why it failed and
// leaves no file, and with room again the journal is whole and takes changes.
// Mounting needs root (or CAP_SYS_ADMIN); elsewhere the test is skipped and
// says so.
#include "support/cli_runner.h"
#include "support/program_world.h"
#include "support/world.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#endif

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// A tmpfs of a given size at a folder, unmounted again at the end.
class SmallDisk {
public:
    SmallDisk(const QString& folder, const char* size)
        : _folder(folder)
    {
        QDir().mkpath(folder);
#ifdef Q_OS_LINUX
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", folder.toUtf8().constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
            _mounted = true;
        else
            _refused = QString::fromLocal8Bit(std::strerror(errno));
#else
        (void)size;
        _refused = u"no tmpfs on this system"_s;
#endif
    }
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (_mounted)
            ::umount2(_folder.toUtf8().constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return _mounted; }
    [[nodiscard]] const QString& refused() const { return _refused; }
    // Gives the disk more room, keeping what it holds.
    bool grow(const char* size) const
    {
#ifdef Q_OS_LINUX
        const QByteArray options = QByteArray("size=") + size;
        return ::mount("tmpfs", _folder.toUtf8().constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                       options.constData())
               == 0;
#else
        (void)size;
        return false;
#endif
    }

private:
    QString _folder;
    bool _mounted = false;
    QString _refused;
};

qsizetype linesOf(const QByteArray& output)
{
    return output.trimmed().isEmpty() ? 0 : output.trimmed().count('\n') + 1;
}

TEST(RealFullDisk, AnImportKeepsWhatFitAndABackupSaysWhyItFailed)
{
    PortableCopy program;
    const SmallDisk disk(program.dataFolder(), "1536k");
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << disk.refused().toStdString()
                     << "); the test needs root or CAP_SYS_ADMIN";
    ASSERT_EQ(program.cli({u"info"_s}).exitCode, 0);
    QByteArray list = "name\n";
    for (int i = 0; i < 20000; ++i)
        list += "Person " + QByteArray::number(i) + '\n';
    QTemporaryDir elsewhere;
    writeFile(elsewhere.path() + u"/list.csv"_s, list);

    const PortableCopy::Result import = program.cli({u"import-csv"_s, elsewhere.path() + u"/list.csv"_s});
    ASSERT_EQ(import.exitCode, 1) << "20,000 rows fit on 1.5 MB";
    const QString message = QString::fromUtf8(import.err).trimmed();
    const QRegularExpressionMatch stored =
        QRegularExpression(u"^Auf dem Datenträger ist kein Platz mehr: .* (\\d+) Profile wurden bis dahin importiert\\."_s)
            .match(message);
    ASSERT_TRUE(stored.hasMatch()) << message.toStdString();
    const qsizetype imported = stored.captured(1).toLongLong();
    EXPECT_GT(imported, 500) << "the rows that fit are kept";
    EXPECT_LT(imported, 20000);
    const PortableCopy::Result persons = program.cli({u"persons"_s});
    ASSERT_EQ(persons.exitCode, 0) << "reading works on the full disk: " << persons.err.toStdString();
    EXPECT_EQ(linesOf(persons.out), imported) << "the message names what is stored";

    const QString backup = program.dataFolder() + u"/backups/voll.kfxbackup"_s;
    const PortableCopy::Result full = program.cli({u"backup"_s, u"export"_s, backup});
    EXPECT_EQ(full.exitCode, 1);
    const QString why = QString::fromUtf8(full.err).trimmed();
    EXPECT_TRUE(why.contains(u"Datenträger voll"_s) || why.contains(u"kein Platz mehr"_s)) << why.toStdString();
    EXPECT_FALSE(why.contains(u"Unknown error"_s));
    EXPECT_TRUE(QDir(program.dataFolder() + u"/backups"_s).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "no file, half or whole, is left on the full disk";

    ASSERT_TRUE(disk.grow("16m"));
    EXPECT_EQ(integrityOf(program.dataFolder() + u"/flirtdex.sqlite"_s), u"ok"_s);
    const PortableCopy::Result added = program.cli({u"add-person"_s, u"--name"_s, u"Nach dem Aufräumen"_s});
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_EQ(linesOf(program.cli({u"persons"_s}).out), imported + 1);
    EXPECT_EQ(program.cli({u"backup"_s, u"export"_s, backup}).exitCode, 0);
}

} // namespace
} // namespace flirtdex::test
