#pragma once

// A program folder with its own store and an AppUpdater on it that records the
// hand-off instead of starting a process and ending the test.

#include "core/app_updater.h"
#include "support/fake_program.h"
#include "support/update_server.h"
#include "support/world.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace flirtdex::test {

class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest() { installProgram(world, u"0.9.3"_qs); }

    AppUpdater::Settings settings(const QUrl& directory) { return recordingSettings(world, handOff, directory); }

    void installManifest(const QString& version) { test::installManifest(world, version); }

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
};

} // namespace flirtdex::test
