/*
 * Lays out a pretend installed program in a test world and builds updater settings whose start and
 * exit callbacks only write into a HandOff, so a test can read afterwards what would have been
 * started.
 */
#include "support/fake_program.h"

#include "support/update_server.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

void installProgram(const World& world, const QString& version)
{
    writeFile(world.path(u"flirtdex"_s), "program");
    installManifest(world, version);
}

void installManifest(const World& world, const QString& version)
{
    writeFile(world.path(u"assets/update_manifest.json"_s),
              QJsonDocument(QJsonObject{{u"appVersion"_s, version}}).toJson());
}

AppUpdater::Settings recordingSettings(const World& world, HandOff& handOff, const QUrl& directory)
{
    AppUpdater::Settings s;
    s.directory = directory;
    s.publicKey = testPublicKey();
    s.programFolder = world.programFolder();
    s.executablePath = world.path(u"flirtdex"_s);
    // The request is recorded before the answer, so a start told to fail still leaves its program
    // and arguments to check.
    s.startProcess = [&handOff](const QString& program, const QStringList& arguments) {
        handOff.started = true;
        handOff.program = program;
        handOff.arguments = arguments;
        return handOff.startSucceeds;
    };
    s.exitProcess = [&handOff](int code) { handOff.exitCode = code; };
    return s;
}

} // namespace flirtdex::test
