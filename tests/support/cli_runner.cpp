/*
 * Copies the portable program folder into a temporary directory and runs the command-line program
 * there, blocking until it ends. The byte-array overload only wraps its input in Options, so both
 * take one path: start, feed standard input, kill if asked, collect the output. A failed step is
 * reported as a test expectation, and the run still goes on to fill the Result.
 */
#include "support/cli_runner.h"

#include "data/store/data_folder.h"

#include <QElapsedTimer>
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
    Options options;
    options.input = input;
    return cli(arguments, options);
}

PortableCopy::Result PortableCopy::cli(const QStringList& arguments, const Options& options) const
{
    QProcess process;
    process.setProgram(_dir.path() + u"/flirtdex-cli"_s);
    process.setArguments(arguments);
    if (!options.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Splits at the first "=" only, so "A=b=c" sets A to "b=c"; an entry replaces an inherited
        // variable of that name.
        for (const QString& entry : options.environment)
            environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process.setProcessEnvironment(environment);
    }
#ifdef Q_OS_UNIX
    // Without a controlling terminal, as from a script: a PIN prompt must never
    // wait for the terminal the tests were started from.
    process.setChildProcessModifier([] { setsid(); });
#endif
    QElapsedTimer timer;
    process.start();
    timer.start();
    EXPECT_TRUE(process.waitForStarted(10000));
    if (!options.input.isEmpty())
        process.write(options.input);
    // Closed even without input, so a program reading standard input meets its end instead of
    // waiting.
    process.closeWriteChannel();
    if (options.killAfterMs >= 0) {
        // Time already spent counts: with killAfterMs 200 and 30 ms gone, 170 ms remain.
        const qint64 left = options.killAfterMs - timer.elapsed();
        if (left > 0)
            process.waitForFinished(int(left));
        if (process.state() != QProcess::NotRunning)
            process.kill();
    }
    if (process.state() != QProcess::NotRunning)
        EXPECT_TRUE(process.waitForFinished(120000));
    Result result;
    result.elapsedMs = timer.elapsed();
    result.killed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace flirtdex::test
