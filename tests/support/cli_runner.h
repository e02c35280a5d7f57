#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace flirtdex::test {

// A copy of the built portable program folder in a temporary directory: the
// command-line program runs there exactly as a user would run it.
class PortableCopy {
public:
    PortableCopy();
    [[nodiscard]] QString folder() const { return _dir.path(); }
    [[nodiscard]] QString dataFolder() const { return _dir.path() + QStringLiteral("/portable_data"); }

    struct Result {
        int exitCode = -1;  // -1 when the program did not end by itself
        QByteArray out;
        QByteArray err;
        bool killed = false;  // ended by a signal (killAfterMs, or the I/O hook)
        qint64 elapsedMs = 0;
    };
    struct Options {
        QByteArray input;          // standard input
        QStringList environment;   // "NAME=value" entries added to the test's own
        int killAfterMs = -1;      // SIGKILL this long after the start, unless ended by then

        [[nodiscard]] static Options withEnvironment(QStringList entries)
        {
            Options options;
            options.environment = std::move(entries);
            return options;
        }
    };
    // Runs flirtdex-cli with the arguments, feeding the given standard input,
    // without a controlling terminal.
    [[nodiscard]] Result cli(const QStringList& arguments, const QByteArray& input = {}) const;
    [[nodiscard]] Result cli(const QStringList& arguments, const Options& options) const;

private:
    QTemporaryDir _dir;
};

} // namespace flirtdex::test
