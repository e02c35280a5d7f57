#pragma once

// Helpers for the backup tests: archives rewritten by Python's zipfile as
// another writer would, and failures of the file system.

#include "data/app_database.h"
#include "support/fingerprint.h"
#include "support/world.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace flirtdex::test {

// True when an external program is installed.
[[nodiscard]] bool haveTool(const QString& name);

// Runs a program and returns its standard output; fails the test on a
// non-zero exit status.
QByteArray runTool(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

// Rewrites a backup with Python's zipfile. The snippet sees `raw` (bytes of
// "backup.json"), `data` (its decoded object), `manifest` (decoded),
// `entries` (list of [name, bytes, unix_mode]) and may change them; refresh()
// writes `data` back into `raw` and sets the manifest checksum, remedia()
// recomputes the media lines. patch_size = name makes that entry's declared
// size one byte short.
void rewriteBackup(const QString& source, const QString& target, const QString& snippet);

// Runs work while writes beyond limitBytes into any file fail, as on a full
// disk. Returns the message of the StoreError that work threw, if any.
[[nodiscard]] std::optional<QString> failsWithFileSizeLimit(qint64 limitBytes, const std::function<void()>& work);


} // namespace flirtdex::test
