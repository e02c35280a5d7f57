#pragma once

// A program folder with its own store, an AppUpdater on it that records the
// hand-off instead of starting a process and ending the test, and a server.

#include "core/app_updater.h"
#include "support/update_server.h"
#include "support/world.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace flirtdex::test {

struct HandOff {
    bool started = false;
    QString program;
    QStringList arguments;
    std::optional<int> exitCode;
};

class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest()
    {
        writeFile(world.path(u"flirtdex"_qs), "program");
        installManifest(u"0.9.3"_qs);
    }

    AppUpdater::Settings settings(const QUrl& directory)
    {
        AppUpdater::Settings s;
        s.directory = directory;
        s.publicKey = testPublicKey();
        s.programFolder = world.programFolder();
        s.executablePath = world.path(u"flirtdex"_qs);
        s.startProcess = [this](const QString& program, const QStringList& arguments) {
            handOff.started = true;
            handOff.program = program;
            handOff.arguments = arguments;
            return startResult;
        };
        s.exitProcess = [this](int code) { handOff.exitCode = code; };
        return s;
    }

    void installManifest(const QString& version)
    {
        writeFile(world.path(u"assets/update_manifest.json"_qs),
                  QJsonDocument(QJsonObject{{u"appVersion"_qs, version}}).toJson());
    }

    void setExecutableTime(const QDateTime& at)
    {
        QFile file(world.path(u"flirtdex"_qs));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
    }

    void writeState(const QJsonObject& state)
    {
        writeFile(world.dataFolder() + u"/update_state.json"_qs, QJsonDocument(state).toJson());
    }

    UpdateCheck check(const QUrl& directory)
    {
        AppUpdater updater(world.db(), settings(directory));
        QFuture<UpdateCheck> future = updater.check();
        EXPECT_TRUE(waitFor(future));
        return future.result();
    }

    World world;
    HandOff handOff;
    bool startResult = true;
};

} // namespace flirtdex::test
