#pragma once

// A copy of the program folder whose world can be saved and put back, for the
// tests that run the command-line program many times from one state.

#include "support/cli_runner.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace flirtdex::test {

// "ok", or what PRAGMA integrity_check reports for the database file (opening
// it read-write first rolls back what a killed process left in its journal).
// An encrypted file is opened with the first of secrets that opens its key
// file.
[[nodiscard]] QString integrityOf(const QString& databaseFile, const QStringList& secrets = {});

class ProgramWorld {
public:
    ProgramWorld();  // runs "info" once, which creates the world

    [[nodiscard]] const PortableCopy& program() const { return _program; }
    [[nodiscard]] QString path(const QString& relative) const;
    [[nodiscard]] QString dataFolder() const { return _program.dataFolder(); }
    [[nodiscard]] QString databaseFile() const;

    // Runs the command line and expects exit status 0; returns its output.
    QByteArray run(const QStringList& arguments) const;

    // Remembers the data folder and the given folders of the program folder as
    // they are now; restore() puts exactly that back.
    void save(const QStringList& alsoFolders = {});
    void restore() const;

    // The lock's secrets the world may have; the checks after a kill open an
    // encrypted world with them.
    void setSecrets(QStringList secrets) { _secrets = std::move(secrets); }
    [[nodiscard]] const QStringList& secrets() const { return _secrets; }

private:
    PortableCopy _program;
    QTemporaryDir _saved;
    QStringList _savedFolders;
    QStringList _secrets;
};

} // namespace flirtdex::test
