#pragma once

// The program's side of updating inside a test world: an executable and its
// installed manifest, and updater settings that record the hand-off instead of
// starting a process and ending the test.

#include "core/app_updater.h"
#include "support/world.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace flirtdex::test {

struct HandOff {
    bool started = false;
    QString program;
    QStringList arguments;
    std::optional<int> exitCode;
    bool startSucceeds = true;  // what starting the updater answers
};

// Writes the executable "flirtdex" and "assets/update_manifest.json" naming the version.
void installProgram(const World& world, const QString& version);
// Rewrites only the installed manifest.
void installManifest(const World& world, const QString& version);

// Settings on the world's program folder with the tests' own package key; the
// hand-off lands in handOff, which must outlive the updater.
[[nodiscard]] AppUpdater::Settings recordingSettings(const World& world, HandOff& handOff, const QUrl& directory);

} // namespace flirtdex::test
