// The separate updater program, run as the program runs it.
#include "updater_fixture.h"

#include "data/store/data_folder.h"
#include "platform/platform.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Relative path → content of every file below a folder, except the folders named.
QMap<QString, QByteArray> snapshot(const QString& folder, const QStringList& except = {})
{
    // Keys are relative and contents are kept whole, so comparing two snapshots finds missing,
    // added and changed files at once. Empty folders don't appear; a test that cares about them
    // has to list the folder itself.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // The exclusion is a plain prefix test on the relative path: "portable_data/updates"
        // leaves out that folder but still keeps "portable_data/update_state.json".
        if (std::none_of(except.begin(), except.end(), [&](const QString& e) { return relative.startsWith(e); }))
            files.insert(relative, readFile(path));
    }
    return files;
}

QByteArray markerScript(const QString& marker, const QByteArray& word)
{
    return "#!/bin/sh\necho " + word + " > '" + marker.toUtf8() + "'\n";
}

// Waits until the program started by the updater has written its marker.
QByteArray waitForMarker(const QString& marker)
{
    // The started program is no child of the test and may write after the updater has ended, so
    // the file is polled. The shell creates the file before echo fills it, hence an empty read
    // means "not yet". After ten seconds the empty result fails the caller's comparison.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        const QByteArray text = readFile(marker).trimmed();
        if (!text.isEmpty())
            return text;
        QThread::msleep(20);
    }
    return {};
}

struct UpdaterRun {
    int exitCode = -1;
    QString errors;
};

// Runs an updater binary with the six arguments; the first is the id of a short
// process that ends on its own, standing in for the program.
UpdaterRun runUpdater(const QString& updater, QStringList arguments)
{
    QProcess program;
    program.start(u"sleep"_s, {u"0.3"_s});
    EXPECT_TRUE(program.waitForStarted());
    // The process id is known only once the process has started, so callers pass an empty first
    // argument and it is filled in here. The list must have at least that one element.
    arguments[0] = QString::number(program.processId());
    QProcess run;
    run.start(updater, arguments);
    EXPECT_TRUE(run.waitForFinished(60000));
    program.waitForFinished();
    return {run.exitCode(), QString::fromUtf8(run.readAllStandardError())};
}

// ---- Refused packages leave the old program as it was ----------------------------------

enum class Signature { Good, Bad, Missing };

// One package the updater has to turn down, with the way it is signed and the message expected for
// it.
struct HostileCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QList<ZipEntry> entries;
    Signature signature;
    QString error;  // part of what the updater says
};

// Builds an installed program of version 0.9.3 with user data. Its executable is a script that
// reports "old", since a refused update has to end with the old program running again.
class UpdaterRefuses : public ::testing::TestWithParam<HostileCase> {
protected:
    UpdaterRefuses()
    {
        writeFile(program(u"flirtdex"_s), markerScript(marker(), "old"));
        // The updater starts this file itself, which needs the execute permission; it is added to
        // the ones the file already has.
        QFile::setPermissions(program(u"flirtdex"_s), QFile::permissions(program(u"flirtdex"_s)) | QFile::ExeOwner);
        writeFile(program(u"assets/update_manifest.json"_s), R"({"appVersion": "0.9.3"})");
        // A folder that is not empty can't simply be overwritten by a file of the same name. The
        // package with a file "zzz" therefore fails in the middle of the replacement.
        writeFile(program(u"zzz/keep.txt"_s), "a folder where the package has a file");
        writeFile(program(u"portable_data/flirtdex.sqlite"_s), "database");
        writeFile(program(u"portable_data/media/p.jpg"_s), "picture");
    }
    QString program(const QString& relative = {}) const { return folder.path() + u"/Flirtdex/"_s + relative; }
    // Lies beside the program folder, not in it: the script's output would otherwise show up as a
    // change in the snapshot.
    QString marker() const { return folder.path() + u"/started.txt"_s; }

    QTemporaryDir folder;
};

TEST_P(UpdaterRefuses, KeepsTheOldProgramAndStartsIt)
{
    const HostileCase& c = GetParam();
    const QByteArray package = makeZip(c.entries);
    const QString download = program(u"portable_data/updates/download.zip"_s);
    writeFile(download, package);
    // Bad signs other bytes than the package, so the signature is well formed and fails only when
    // checked against the content. Missing writes no signature file at all.
    if (c.signature == Signature::Good)
        writeFile(download + u".sig"_s, signWithTestKey(package));
    else if (c.signature == Signature::Bad)
        writeFile(download + u".sig"_s, signWithTestKey(package + "tampered"));
    // Taken after the download is in place, right before the updater runs. The updates folder is
    // left out because the download itself is not part of what must be preserved.
    const auto before = snapshot(program(), {u"portable_data/updates"_s});

    // The arguments in order: process id, downloaded package, program folder, data folder, the
    // token of the package and a time. The end-to-end test finds the token again in
    // update_state.json.
    const UpdaterRun run = runUpdater(QStringLiteral(FLIRTDEX_TEST_UPDATER),
                                      {{}, download, program(), program(u"portable_data"_s), u"etag:\"x\""_s,
                                       u"2024-05-01T16:30:05.000Z"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.startsWith(u"Update fehlgeschlagen: "_s)) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
    EXPECT_EQ(snapshot(program(), {u"portable_data/updates"_s}), before);
    // A refused package must not be noted as installed.
    EXPECT_FALSE(QFile::exists(program(u"portable_data/update_state.json"_s)));
    // The snapshots hold files only, so an empty working folder left behind would escape them;
    // this listing finds it.
    EXPECT_TRUE(QDir(program()).entryList({u"update_*"_s}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_EQ(waitForMarker(marker()), "old");
}

// Stands before the hostile entry in the packages below. If entries were installed one by one
// until a bad one turned up, the manifest would already say 0.9.4 and the snapshot would differ.
const ZipEntry validManifest{u"assets/update_manifest.json"_s, R"({"appVersion": "0.9.4"})"};

// The path cases carry a good signature, so it is the entry that gets them refused and not the
// signature check. "assets/../../evil.txt" climbs one folder more than it enters and ends beside
// the program folder. The link entry is marked as one by its Unix mode, with the target as its
// content. Most cases compare just the reason in brackets; the first compares the full sentence.
INSTANTIATE_TEST_SUITE_P(
    Packages, UpdaterRefuses,
    ::testing::Values(
        HostileCase{"absolutePath", {validManifest, {u"/tmp/flirtdex_evil.txt"_s, "x"}}, Signature::Good,
                    u"Das Update enthält den unzulässigen Eintrag \"/tmp/flirtdex_evil.txt\" (absoluter Pfad)."_s},
        HostileCase{"parentFolder", {validManifest, {u"../evil.txt"_s, "x"}}, Signature::Good, u"(\"..\")"_s},
        HostileCase{"parentInTheMiddle", {validManifest, {u"assets/../../evil.txt"_s, "x"}}, Signature::Good,
                    u"(\"..\")"_s},
        HostileCase{"driveLetter", {validManifest, {u"C:/evil.txt"_s, "x"}}, Signature::Good,
                    u"(Laufwerksbuchstabe oder Doppelpunkt)"_s},
        HostileCase{"backslash", {validManifest, {u"assets\\evil.txt"_s, "x"}}, Signature::Good, u"(Backslash)"_s},
        HostileCase{"link", {validManifest, {u"assets/link"_s, "/etc/passwd", 0120777}}, Signature::Good,
                    u"(Verknüpfung)"_s},
        HostileCase{"intoTheDataFolder", {validManifest, {u"portable_data/flirtdex.sqlite"_s, "x"}}, Signature::Good,
                    u"(Datenordner)"_s},
        HostileCase{"badSignature", {validManifest}, Signature::Bad, u"Die Signatur des Updates ist ungültig."_s},
        HostileCase{"missingSignature", {validManifest}, Signature::Missing, u"Die Signatur des Updates fehlt."_s},
        // "aaa.txt" and "flirtdex" are in place when "zzz" fails: both are put back.
        HostileCase{"replacementFailsHalfway",
                    {{u"aaa.txt"_s, "new"}, {u"flirtdex"_s, "#!/bin/sh\n", 0100755}, {u"zzz"_s, "file"}},
                    Signature::Good, u"im Weg"_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(UpdaterArguments, WrongCountOrProcessIdIsAUsageError)
{
    // One argument is too few; the other two lists have all six but an id of 0 or one that is no
    // number. Code 2 keeps these calls apart from an update that failed, which ends with 1.
    for (const QStringList& arguments : {QStringList{u"1"_s}, QStringList{u"0"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s},
                                         QStringList{u"x"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}}) {
        QProcess run;
        run.start(QStringLiteral(FLIRTDEX_TEST_UPDATER), arguments);
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_EQ(run.exitCode(), 2) << arguments.join(u' ').toStdString();
    }
}

// ---- The bundled libraries, plugins and QML modules -------------------------------------

// A program folder as the release ships it, with the toolkit's files of the old version.
class UpdaterBundle : public ::testing::Test {
protected:
    // Each bundled file holds "old" and its own path, so a test can tell from the content where a
    // file came from. Three of them have no counterpart in the new bundle: the ICU library with
    // the old number, the TLS plugin and Old.qml.
    UpdaterBundle()
    {
        writeFile(program(u"flirtdex"_s), markerScript(marker(), "old"));
        QFile::setPermissions(program(u"flirtdex"_s), QFile::permissions(program(u"flirtdex"_s)) | QFile::ExeOwner);
        for (const QString& file : {u"lib/libQt6Core.so.6"_s, u"lib/libicuuc.so.72"_s,
                                    u"plugins/platforms/libqxcb.so"_s, u"plugins/tls/libqopensslbackend.so"_s,
                                    u"qml/QtQuick/qmldir"_s, u"qml/QtQuick/Controls/Old.qml"_s})
            writeFile(program(file), "old " + file.toUtf8());
        writeFile(program(u"portable_data/flirtdex.sqlite"_s), "database");
    }
    QString program(const QString& relative = {}) const { return folder.path() + u"/Flirtdex/"_s + relative; }
    QString marker() const { return folder.path() + u"/started.txt"_s; }

    // Signs properly and passes the same arguments as a real hand-off, so what the tests see
    // depends on the entries alone.
    UpdaterRun install(const QList<ZipEntry>& entries)
    {
        const QByteArray package = makeZip(entries);
        const QString download = program(u"portable_data/updates/download.zip"_s);
        writeFile(download, package);
        writeFile(download + u".sig"_s, signWithTestKey(package));
        return runUpdater(QStringLiteral(FLIRTDEX_TEST_UPDATER),
                          {{}, download, program(), program(u"portable_data"_s), u"etag:\"x\""_s,
                           u"2024-05-01T16:30:05.000Z"_s});
    }

    QTemporaryDir folder;
};

// Copying these files over the old ones would leave the three old files without a counterpart in
// place, mixing two versions of the toolkit. Only replacing the folders whole gets rid of them.
const QList<ZipEntry> newBundle{{u"flirtdex"_s, "#!/bin/sh\n", 0100755},
                                {u"lib/libQt6Core.so.6"_s, "new core"},
                                {u"lib/libicuuc.so.73"_s, "new icu"},
                                {u"plugins/platforms/libqxcb.so"_s, "new xcb"},
                                {u"qml/QtQuick/qmldir"_s, "new qmldir"}};

TEST_F(UpdaterBundle, ReplacesTheLibraryPluginAndQmlFoldersWhole)
{
    QList<ZipEntry> entries = newBundle;
    // The marker's path exists only once the fixture is built, so the script goes into a copy of
    // the shared list. The program has to stay its first entry.
    entries[0].data = markerScript(marker(), "new");
    const UpdaterRun run = install(entries);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(waitForMarker(marker()), "new");

    QMap<QString, QByteArray> expected{{u"lib/libQt6Core.so.6"_s, "new core"},
                                       {u"lib/libicuuc.so.73"_s, "new icu"},
                                       {u"plugins/platforms/libqxcb.so"_s, "new xcb"},
                                       {u"qml/QtQuick/qmldir"_s, "new qmldir"}};
    for (const QString& bundled : {u"lib"_s, u"plugins"_s, u"qml"_s}) {
        const auto files = snapshot(program(bundled));
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString relative = bundled + u'/' + it.key();
            // take() hands out an expected content and removes it. A stale file finds nothing
            // under its name, gets an empty content and fails the comparison; a file that was not
            // installed stays in the map for the check after the loop.
            EXPECT_EQ(it.value(), expected.take(relative)) << relative.toStdString();
        }
    }
    // firstKey() needs a map that isn't empty. It is evaluated only when the check fails, and then
    // there is a key.
    EXPECT_TRUE(expected.isEmpty()) << expected.firstKey().toStdString();
    EXPECT_EQ(readFile(program(u"portable_data/flirtdex.sqlite"_s)), "database");
    EXPECT_TRUE(QDir(program()).entryList({u"update_*"_s}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(UpdaterBundle, PutsTheOldFoldersBackWhenAFileCannotBePlaced)
{
    writeFile(program(u"zzz/keep.txt"_s), "a folder where the package has a file");
    const auto before = snapshot(program(), {u"portable_data/updates"_s});
    QList<ZipEntry> entries = newBundle;
    entries.append({u"zzz"_s, "file"});  // placed last, after the folders are replaced
    const UpdaterRun run = install(entries);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(u"im Weg"_s)) << run.errors.toStdString();
    // By the time "zzz" fails, lib, plugins and qml are already the new ones. Equal snapshots mean
    // the old folders came back complete, including the files the new bundle lacks.
    EXPECT_EQ(snapshot(program(), {u"portable_data/updates"_s}), before);
    EXPECT_EQ(waitForMarker(marker()), "old");
}

TEST_F(UpdaterBundle, KeepsTheFoldersAPackageDoesNotBring)
{
    // Replacing whole folders applies to those the package has entries for. A package with just
    // the program must leave the libraries alone, or the new program would find none.
    const UpdaterRun run = install({{u"flirtdex"_s, markerScript(marker(), "new"), 0100755}});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(waitForMarker(marker()), "new");
    EXPECT_EQ(readFile(program(u"lib/libicuuc.so.72"_s)), "old lib/libicuuc.so.72");
    EXPECT_EQ(readFile(program(u"qml/QtQuick/Controls/Old.qml"_s)), "old qml/QtQuick/Controls/Old.qml");
}

TEST_F(UpdaterBundle, RemovesWhatAnEarlierUpdateCouldNotRemove)
{
    // Windows keeps a program that still runs: the earlier update left it in its backup.
    writeFile(program(u"update_backup_1/flirtdex.exe"_s), "old program, running back then");
    // What a broken-off earlier run leaves: files unpacked but not yet put in place.
    writeFile(program(u"update_staging_2/lib/libQt6Core.so.6"_s), "half unpacked");
    // Begins with "update" as well but lacks the underscore after it. A cleanup with too wide a
    // pattern would delete this folder of the user.
    writeFile(program(u"updates_of_my_own/notes.txt"_s), "the user's");
    const UpdaterRun run = install({{u"flirtdex"_s, markerScript(marker(), "new"), 0100755}});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(waitForMarker(marker()), "new");
    EXPECT_EQ(QDir(program()).entryList({u"update_*"_s}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(readFile(program(u"updates_of_my_own/notes.txt"_s)), "the user's");
}

// ---- End to end: a copied portable folder updated by the real updater -------------------

TEST(UpdaterEndToEnd, InstallsAHigherVersionIntoACopiedPortableFolder)
{
    QTemporaryDir temp;
    const QString programFolder = temp.path() + u"/Kavalor Flirtdex"_s;
    const QString marker = temp.path() + u"/started.txt"_s;
    // Works on a copy, because the updater changes the folder and other tests need the built one
    // as it is.
    datafolder::copyDirectory(QStringLiteral(FLIRTDEX_PORTABLE_DIR), programFolder);
    // The same updater, built with the tests' package key.
    const QString updater = programFolder + u'/' + platform::updaterFileName();
    // QFile::copy does not overwrite, so the shipped updater has to go first.
    ASSERT_TRUE(QFile::remove(updater));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FLIRTDEX_TEST_UPDATER), updater));
    const QByteArray cliBefore = readFile(programFolder + u"/flirtdex-cli"_s);
    // An unreadable file gives an empty content, and two empty contents would compare equal at the
    // end.
    ASSERT_FALSE(cliBefore.isEmpty());

    // The package: a new program (a script that reports its start), the manifest of 0.9.4, a new file.
    const QByteArray package = makeZip({{u"flirtdex"_s, markerScript(marker, "new"), 0100755},
                                        {u"assets/update_manifest.json"_s,
                                         R"({"appVersion": "0.9.4", "databaseSchemaVersion": 13})"},
                                        {u"docs/"_s, {}},
                                        {u"docs/NEUES.txt"_s, "Was neu ist."}});
    UpdateServer server;
    server.put(u"update/Kavalor_Flirtdex_0.9.4.zip"_s, package);
    {
        // Signed with the signing tool, as on the update server.
        const QString file = temp.path() + u"/Kavalor_Flirtdex_0.9.4.zip"_s;
        writeFile(file, package);
        QProcess sign;
        // The tool writes its signature beside the package, with ".sig" added to the name; the
        // server offers it the same way.
        sign.start(QStringLiteral(FLIRTDEX_SIGN_TOOL),
                   {u"sign"_s, QStringLiteral(FLIRTDEX_TEST_FIXTURES) + u"/update_test_key.pem"_s, file});
        ASSERT_TRUE(sign.waitForFinished() && sign.exitCode() == 0);
        server.put(u"update/Kavalor_Flirtdex_0.9.4.zip.sig"_s, readFile(file + u".sig"_s));
    }

    // Both outlive the block below: the hand-off is recorded while the program's store is open,
    // and used after it is closed.
    HandOff handOff;
    QMap<QString, QByteArray> dataBefore;
    {
        AppDatabase database(programFolder);
        // A setting and a picture of the user, so that the comparison of the data folder covers
        // more than a fresh database.
        database.setSetting(u"theme_mode"_s, u"light"_s);
        writeFile(programFolder + u"/portable_data/media/person.jpg"_s, "picture");
        AppUpdater::Settings settings;
        settings.directory = server.directory();
        settings.publicKey = testPublicKey();
        settings.programFolder = programFolder;
        settings.executablePath = programFolder + u"/flirtdex"_s;
        // Records the call instead of starting the updater. It assigns the whole record, so the
        // exit code can only be filled in afterwards, by exitProcess.
        settings.startProcess = [&](const QString& program, const QStringList& arguments) {
            handOff = {true, program, arguments, {}};
            return true;
        };
        settings.exitProcess = [&](int code) { handOff.exitCode = code; };
        AppUpdater appUpdater(database, settings);

        QFuture<UpdateCheck> checking = appUpdater.check();
        ASSERT_TRUE(waitFor(checking));
        const UpdateCheck found = checking.result();
        ASSERT_TRUE(found.available) << found.message.toStdString();
        EXPECT_EQ(found.message, u"Neue Version 0.9.4 ist verfügbar."_s);

        // The install takes the result of the check, so the check has to come first. The callback
        // answers with a finished future, and the install goes on without waiting.
        QFuture<void> installing = appUpdater.downloadAndInstall(
            found, [](const UpdateInstallInfo&) { return QtFuture::makeReadyFuture(); }, {});
        ASSERT_TRUE(waitFor(installing));
        ASSERT_EQ(handOff.exitCode, 0);
    }
    // The program has ended (its store closed, the write-ahead log folded into
    // the database file) before the updater starts.
    dataBefore = snapshot(programFolder + u"/portable_data"_s, {u"updates"_s});

    // The first recorded argument is replaced by the id of a short process; the others reach the
    // updater just as the program wrote them.
    const UpdaterRun run = runUpdater(handOff.program, handOff.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(waitForMarker(marker), "new");

    // Installed: the new program, manifest and file; untouched: the rest of the program folder.
    EXPECT_EQ(readFile(programFolder + u"/flirtdex"_s), markerScript(marker, "new"));
    EXPECT_EQ(readFile(programFolder + u"/docs/NEUES.txt"_s), "Was neu ist.");
    // The package has no flirtdex-cli, and a file it doesn't bring stays as it was.
    EXPECT_EQ(readFile(programFolder + u"/flirtdex-cli"_s), cliBefore);
    EXPECT_TRUE(QDir(programFolder).entryList({u"update_*"_s}, QDir::AllEntries).isEmpty());

    // The data folder holds exactly what it held, plus update_state.json.
    auto dataAfter = snapshot(programFolder + u"/portable_data"_s, {u"updates"_s});
    // Taken out of the map so that the rest can be compared with the earlier snapshot as a whole.
    const QByteArray state = dataAfter.take(u"update_state.json"_s);
    EXPECT_EQ(dataAfter, dataBefore);
    const QJsonObject object = QJsonDocument::fromJson(state).object();
    EXPECT_EQ(object.value(u"lastInstalledToken"_s).toString(), handOff.arguments[4]);
    const QDateTime installedAt = QDateTime::fromString(object.value(u"lastInstalledAt"_s).toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(installedAt.isValid()) << state.toStdString();
    // The updater stamps the real time, so a difference of two minutes in either direction is
    // allowed.
    EXPECT_LE(qAbs(installedAt.secsTo(QDateTime::currentDateTimeUtc())), 120);

    // The next check knows the installed version.
    AppDatabase database(programFolder);
    // No key and no process functions: this updater only checks and installs nothing. The server
    // still offers the 0.9.4 package, which must not be reported as new again.
    AppUpdater::Settings settings;
    settings.directory = server.directory();
    settings.programFolder = programFolder;
    settings.executablePath = programFolder + u"/flirtdex"_s;
    AppUpdater again(database, settings);
    QFuture<UpdateCheck> checking = again.check();
    ASSERT_TRUE(waitFor(checking));
    EXPECT_EQ(checking.result().message, u"Du verwendest bereits die aktuelle Version (0.9.4)."_s);
}

} // namespace
} // namespace flirtdex::test
