#include "support/cli_runner.h"

#include "data/data_folder.h"

#include <QProcess>

#include <gtest/gtest.h>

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
