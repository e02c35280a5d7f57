/*
 * Runs outside programs for the backup tests, rewrites archives with an embedded Python script,
 * and runs a callback under a lowered file size limit. The script goes to python3 through runTool
 * with source, target and snippet as its arguments, so an error in a snippet shows up as a failed
 * expectation there. The size limit belongs to the whole process, which is why it is put back once
 * the callback has ended.
 */
#include "backup_support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

namespace {

// The snippet runs at module level, so it can rebind raw and patch_size. Changing data has no
// effect on the archive without refresh(), and the entries for backup.json and manifest.json are
// written from raw and manifest, whatever the snippet put into entries. The size patch needs both
// loops because a zip states the size twice, in the local header and in the central directory;
// comparing the name keeps other entries untouched.
const char* const rewriteScript = R"PY(
import hashlib, json, sys, zipfile
source, target, snippet = sys.argv[1], sys.argv[2], sys.argv[3]
entries = []
with zipfile.ZipFile(source) as z:
    for info in z.infolist():
        entries.append([info.filename, z.read(info.filename), (info.external_attr >> 16) or 0o100644])
raw = next(e[1] for e in entries if e[0] == 'backup.json')
data = json.loads(raw)
manifest = json.loads(next(e[1] for e in entries if e[0] == 'manifest.json'))
patch_size = None
def sha(b): return hashlib.sha256(b).hexdigest()
def refresh():
    global raw
    raw = json.dumps(data, separators=(',', ':'), ensure_ascii=False).encode('utf-8')
    manifest['checksum'] = sha(raw)
def remedia():
    manifest['media'] = [{'path': e[0], 'size': len(e[1]), 'checksum': sha(e[1])}
                         for e in entries if e[0].startswith('media/')]
exec(snippet)
with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as z:
    for name, content, mode in entries:
        if name == 'backup.json': content = raw
        if name == 'manifest.json': content = json.dumps(manifest, separators=(',', ':')).encode('utf-8')
        info = zipfile.ZipInfo(name, (2024, 5, 1, 18, 30, 4))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = mode << 16
        z.writestr(info, content)
if patch_size:
    blob = bytearray(open(target, 'rb').read())
    name = patch_size.encode('utf-8')
    for signature, size_at, name_at in ((b'PK\x03\x04', 22, 30), (b'PK\x01\x02', 24, 46)):
        at = blob.find(signature)
        while at >= 0:
            if blob[at + name_at: at + name_at + len(name)] == name:
                size = int.from_bytes(blob[at + size_at: at + size_at + 4], 'little')
                blob[at + size_at: at + size_at + 4] = (size - 1).to_bytes(4, 'little')
            at = blob.find(signature, at + 1)
    open(target, 'wb').write(bytes(blob))
)PY";

} // namespace

bool haveTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

QByteArray runTool(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // Two minutes at most. These are EXPECTs because a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

void rewriteBackup(const QString& source, const QString& target, const QString& snippet)
{
    (void)runTool(u"python3"_s, {u"-c"_s, QString::fromUtf8(rewriteScript), source, target, snippet});
}

std::optional<QString> failsWithFileSizeLimit(qint64 limitBytes, const std::function<void()>& work)
{
    std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of the end of the process
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // Only the soft limit is lowered: the hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = rlim_t(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limited);
    std::optional<QString> failure;
    try {
        work();
    } catch (const StoreError& error) {
        // An empty optional therefore means that no StoreError came, which differs from an error
        // with an empty message.
        failure = error.message();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    return failure;
}

} // namespace flirtdex::test
