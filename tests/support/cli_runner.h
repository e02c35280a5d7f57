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
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // Runs flirtdex-cli with the arguments, feeding the given standard input,
    // without a controlling terminal.
    [[nodiscard]] Result cli(const QStringList& arguments, const QByteArray& input = {}) const;

private:
    QTemporaryDir _dir;
};

} // namespace flirtdex::test
