#include "support/cli_runner.h"

#include "data/store/data_folder.h"

#include <QProcess>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace flirtdex::test {

using namespace Qt::StringLiterals;

PortableCopy::PortableCopy()
{
    EXPECT_TRUE(_dir.isValid());
    datafolder::copyDirectory(QString::fromUtf8(FLIRTDEX_PORTABLE_DIR), _dir.path());
}

PortableCopy::Result PortableCopy::cli(const QStringList& arguments, const QByteArray& input) const
{
    QProcess process;
    process.setProgram(_dir.path() + u"/flirtdex-cli"_s);
    process.setArguments(arguments);
#ifdef Q_OS_UNIX
    // Without a controlling terminal, as from a script: a PIN prompt must never
    // wait for the terminal the tests were started from.
    process.setChildProcessModifier([] { setsid(); });
#endif
    process.start();
    EXPECT_TRUE(process.waitForStarted(10000));
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    Result result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace flirtdex::test
