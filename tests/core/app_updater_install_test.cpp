/*
 * Follows an update from the checked package to the hand-off to the separate updater program.
 * serve() publishes a package with its signature and runs the check; install() then runs
 * downloadAndInstall and keeps the confirmation, the progress reports and the failure text in
 * members that the tests read afterwards. What would be started, and with which exit code the app
 * would end, is read from handOff. The failure tests insist that nothing is started once a step
 * has failed. Further tests cover the manifest inside the package, the recognition of ZIP files
 * and the copy of the database.
 */
#include "updater_fixture.h"

#include "data/store/settings_keys.h"
#include "platform/platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

#include <sqlite3.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Packs the given bytes as they are, without checking that they are JSON, so broken manifests can
// be built too.
QByteArray manifest(const QByteArray& json)
{
    return makeZip({{u"flirtdex"_s, "new program"}, {u"assets/update_manifest.json"_s, json}});
}

// The form a token takes when it is made from the contents; it must match what AppUpdater
// computes, prefix included.
QString sha256(const QByteArray& bytes)
{
    return u"content:"_s + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class Install : public UpdaterTest {
protected:
    // Puts the updater program where the installation looks for it; without this file the hand-off
    // fails, as MissingUpdaterProgram shows.
    Install() { writeFile(world.path(platform::updaterFileName()), "updater program"); }

    // Serves a signed package and checks for it.
    UpdateCheck serve(UpdateServer& server, const QByteArray& package, const QString& name = u"app_0.9.4.zip"_s)
    {
        server.put(u"update/"_s + name, package);
        // The signature covers the bytes of the package and lies next to it, under the same name
        // with .sig appended.
        server.put(u"update/"_s + name + u".sig"_s, signWithTestKey(package));
        return check(server.directory());
    }

    // Runs downloadAndInstall; the confirmation records what it was shown.
    void install(const UpdateCheck& checked, std::function<QFuture<void>()> answer = [] { return QtFuture::makeReadyFuture(); })
    {
        AppUpdater updater(world.db(), settings(checkedDirectory));
        QFuture<void> future = updater.downloadAndInstall(
            checked,
            [&](const UpdateInstallInfo& info) {
                // Recorded before the answer is given, so that a refused installation also shows
                // what the user was asked.
                confirmed = info;
                return answer();
            },
            [&](const UpdateDownloadProgress& report) { reports.append(report); });
        // A failed assertion leaves only install(), and the calling test goes on.
        ASSERT_TRUE(waitFor(future));
        // waitForFinished() throws the stored exception again. A cancelled installation is a type
        // of its own and needs its own handler to end up in the same member.
        try {
            future.waitForFinished();
        } catch (const UpdateError& error) {
            failure = error.message();
        } catch (const UpdateInstallCancelled&) {
            failure = UpdateInstallCancelled::description();
        }
    }

    QString downloadFolder() const { return world.dataFolder() + u"/updates"_s; }

    // Stays empty in these tests: the download takes its address from the checked update, not from
    // the settings.
    QUrl checkedDirectory;
    // Empty as long as the confirmation has not been asked for, which is how the failure tests see
    // that an error came first.
    std::optional<UpdateInstallInfo> confirmed;
    QList<UpdateDownloadProgress> reports;
    // Empty after success. install() does not clear it, so a test that installs repeatedly must
    // reset it in between.
    std::optional<QString> failure;
};

TEST_F(Install, DownloadsVerifiesConfirmsAndHandsOff)
{
    UpdateServer server;
    // Schema 14 is above the 13 of the test database, so the confirmation has to show two
    // different numbers.
    const QByteArray package = manifest(R"({"appVersion": "0.9.4", "databaseSchemaVersion": 14})");
    const UpdateCheck checked = serve(server, package);
    ASSERT_TRUE(checked.available) << checked.message.toStdString();
    install(checked);

    ASSERT_FALSE(failure) << failure->toStdString();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->currentSchemaVersion, 13);
    EXPECT_EQ(confirmed->databaseSchemaVersion, 14);

    // Progress: start at 0, every block, the end of the download, the hand-off.
    ASSERT_GE(reports.size(), 4);
    EXPECT_EQ(reports.first().message, u"Update wird heruntergeladen …"_s);
    EXPECT_EQ(reports.first().received, 0);
    EXPECT_EQ(reports.first().total, package.size());
    EXPECT_EQ(reports.at(reports.size() - 2).message, u"Download abgeschlossen. Installation wird vorbereitet …"_s);
    EXPECT_EQ(reports.at(reports.size() - 2).received, package.size());
    // The report of the last block already carries the full size; the message about the finished
    // download follows as a report of its own.
    EXPECT_EQ(reports.at(reports.size() - 3).received, package.size());
    EXPECT_EQ(reports.last().message, u"Der Updater übernimmt jetzt das Entpacken und den Neustart …"_s);

    // The local name is fixed, whatever the package is called on the server.
    const QString downloaded = downloadFolder() + u"/download.zip"_s;
    EXPECT_EQ(readFile(downloaded), package);
    EXPECT_EQ(readFile(downloaded + u".sig"_s), signWithTestKey(package));

    ASSERT_TRUE(handOff.started);
    // What is started is a copy of the updater under a name with at least 16 digits, not the
    // installed file itself.
    EXPECT_TRUE(QRegularExpression(u"/updater_\\d{16,}$"_s).match(handOff.program).hasMatch()) << handOff.program.toStdString();
    EXPECT_EQ(readFile(handOff.program), "updater program");
    // The arguments are told apart by position alone: process id, package, program folder, data
    // folder, token and publishing time. Changing their order means changing the updater as well.
    ASSERT_EQ(handOff.arguments.size(), 6);
    EXPECT_EQ(handOff.arguments[0], QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(handOff.arguments[1], downloaded);
    EXPECT_EQ(handOff.arguments[2], world.programFolder());
    EXPECT_EQ(handOff.arguments[3], world.dataFolder());
    EXPECT_EQ(handOff.arguments[4], sha256(package));  // the check had no token
    EXPECT_EQ(handOff.arguments[5],
              checked.publishedAt->toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u'Z');
    // The app ends normally after a successful start, so that the updater can replace its files.
    EXPECT_EQ(handOff.exitCode, 0);
}

TEST_F(Install, TokenOfTheCheckIsPassedOnAndTheCurrentTimeStandsInForTheDate)
{
    // A name without a version together with this server leaves the entity tag as the token and
    // gives no publishing date to pass on.
    UpdateServer server({.noLastModified = true, .etag = u"\"v7\""_s});
    const UpdateCheck checked = serve(server, manifest("{}"), u"app.zip"_s);
    ASSERT_EQ(checked.token, u"etag:\"v7\""_s);
    install(checked);
    ASSERT_FALSE(failure) << failure->toStdString();
    ASSERT_EQ(handOff.arguments.size(), 6);
    EXPECT_EQ(handOff.arguments[4], u"etag:\"v7\""_s);
    EXPECT_EQ(handOff.arguments[5], u"2024-05-01T16:30:05.250Z"_s);  // the fixed clock, in UTC
    // An empty JSON object is a valid manifest that declares no schema.
    EXPECT_EQ(confirmed->databaseSchemaVersion, std::nullopt);
}

TEST_F(Install, WithoutContentLengthTheReportsCarryTheChecksSize)
{
    UpdateServer server({.noContentLength = true});
    UpdateCheck checked = serve(server, manifest("{}"));
    // Deliberately different from the real size: a total of 4242 can come from nowhere but the
    // check.
    checked.size = 4242;
    install(checked);
    ASSERT_FALSE(failure) << failure->toStdString();
    // Stops before the last report, the one about the hand-off, whose total is not tested.
    for (qsizetype i = 0; i + 1 < reports.size(); ++i)
        EXPECT_EQ(reports.at(i).total, 4242) << i;
}

// ---- Failures stop before anything is started -------------------------------------

struct FailureCase {
    const char* name;
    // Puts the files of the case on the server. It receives a valid package and may leave out,
    // alter or ignore it.
    std::function<void(UpdateServer&, const QByteArray& package)> publish;
    QString message;
};

class InstallFailure : public Install, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InstallFailure, StopsWithItsMessage)
{
    UpdateServer server;
    const QByteArray package = manifest("{}");
    GetParam().publish(server, package);
    // Built by hand with nothing but the address, so a package that is missing on the server gets
    // as far as the download.
    UpdateCheck checked;
    checked.uri = server.url(u"/update/app_0.9.4.zip"_s);
    install(checked);
    // The error must come before the question to the user and before the updater is copied, hence
    // no confirmation and no updater_ file either.
    EXPECT_EQ(failure, GetParam().message);
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(handOff.started);
    EXPECT_FALSE(handOff.exitCode);
    EXPECT_TRUE(QDir(downloadFolder()).entryList({u"updater_*"_s}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Packages, InstallFailure,
    ::testing::Values(
        FailureCase{"htmlPageInsteadOfZip",
                    [](UpdateServer& s, const QByteArray&) {
                        const QByteArray page = "<html><body>Wartung</body></html>";
                        s.put(u"update/app_0.9.4.zip"_s, page);
                        // The page is signed correctly, so the signature cannot be the reason for
                        // the refusal; the test for a ZIP file has to be.
                        s.put(u"update/app_0.9.4.zip.sig"_s, signWithTestKey(page));
                    },
                    u"Der Update-Server hat keine gültige ZIP-Datei geliefert."_s},
        FailureCase{"packageMissing", [](UpdateServer&, const QByteArray&) {},
                    u"Der Download wurde mit 404 abgelehnt."_s},
        FailureCase{"signatureMissing",
                    [](UpdateServer& s, const QByteArray& p) { s.put(u"update/app_0.9.4.zip"_s, p); },
                    u"Zum Update gibt es keine Signatur (Antwort 404). Es wird nicht installiert."_s},
        FailureCase{"signatureOfOtherBytes",
                    [](UpdateServer& s, const QByteArray& p) {
                        s.put(u"update/app_0.9.4.zip"_s, p);
                        // A well-formed signature made with the right key, but over one byte more
                        // than the package has.
                        s.put(u"update/app_0.9.4.zip.sig"_s, signWithTestKey(p + "x"));
                    },
                    u"Die Signatur des Updates ist ungültig. Es wird nicht installiert."_s},
        FailureCase{"signatureNotBase64",
                    [](UpdateServer& s, const QByteArray& p) {
                        s.put(u"update/app_0.9.4.zip"_s, p);
                        s.put(u"update/app_0.9.4.zip.sig"_s, "<html>404</html>");
                    },
                    u"Die Signatur des Updates ist ungültig. Es wird nicht installiert."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Install, CheckWithoutAddress)
{
    // A default check has no address, which must be reported before anything is requested.
    install(UpdateCheck{});
    EXPECT_EQ(failure, u"Der Download-Link für das Update fehlt."_s);
}

TEST_F(Install, RefusalStartsNothingAndKeepsTheDownload)
{
    UpdateServer server;
    const UpdateCheck checked = serve(server, manifest("{}"));
    // The refusal arrives as an exception in the future returned by the confirmation, and
    // downloadAndInstall passes it on.
    install(checked, [] { return QtFuture::makeExceptionalFuture(UpdateInstallCancelled()); });
    EXPECT_EQ(failure, u"Die Installation wurde abgebrochen."_s);
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(handOff.started);
    EXPECT_FALSE(handOff.exitCode);
    EXPECT_TRUE(QFile::exists(downloadFolder() + u"/download.zip"_s));
    EXPECT_TRUE(QDir(downloadFolder()).entryList({u"updater_*"_s}).isEmpty());
}

TEST_F(Install, MissingUpdaterProgram)
{
    // Takes away the file that the constructor wrote.
    QFile::remove(world.path(platform::updaterFileName()));
    UpdateServer server;
    const UpdateCheck checked = serve(server, manifest("{}"));
    install(checked);
    EXPECT_EQ(failure,
              u"Das separate Update-Programm fehlt. Bitte installiere die aktuelle App-Version einmal manuell."_s);
    EXPECT_FALSE(handOff.started);
    // The package is already there when the missing program is noticed, and it is kept.
    EXPECT_TRUE(QFile::exists(downloadFolder() + u"/download.zip"_s));
}

TEST_F(Install, UpdaterThatCannotStartIsAnError)
{
    handOff.startSucceeds = false;
    UpdateServer server;
    install(serve(server, manifest("{}")));
    EXPECT_EQ(failure, u"Das separate Update-Programm konnte nicht gestartet werden."_s);
    // If the updater did not start, the app must keep running; ending it would leave the user with
    // neither program.
    EXPECT_FALSE(handOff.exitCode);
}

// ---- The package's manifest ---------------------------------------------------------

struct ManifestCase {
    const char* name;
    QByteArray package;
    // Empty stands for a package that declares no usable schema version.
    std::optional<int> schema;
};

class Manifest : public UpdaterTest, public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(Manifest, DeclaresTheSchemaOnlyAsAnInteger)
{
    // Needs no server: inspectUpdate() works on the bytes it is given.
    AppUpdater updater(world.db(), settings({}));
    const UpdateInstallInfo info = updater.inspectUpdate(GetParam().package);
    EXPECT_EQ(info.currentSchemaVersion, 13);
    EXPECT_EQ(info.databaseSchemaVersion, GetParam().schema);
}

// A number in quotes is not converted and 13.5 is not rounded; both count as undeclared. notAZip
// begins with the four bytes of a ZIP entry but has no archive behind them, and must give an empty
// result instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Entries, Manifest,
    ::testing::Values(ManifestCase{"number", manifest(R"({"databaseSchemaVersion": 13})"), 13},
                      ManifestCase{"text", manifest(R"({"databaseSchemaVersion": "13"})"), std::nullopt},
                      ManifestCase{"fraction", manifest(R"({"databaseSchemaVersion": 13.5})"), std::nullopt},
                      ManifestCase{"brokenJson", manifest("{databaseSchemaVersion: 13"), std::nullopt},
                      ManifestCase{"noManifest", makeZip({{u"flirtdex"_s, "x"}}), std::nullopt},
                      ManifestCase{"notAZip", QByteArray("PK\x03\x04 broken", 11), std::nullopt}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(UpdateFiles, IsZipLooksAtTheFirstFourBytes)
{
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
        bool zip;
    } cases[] = {{"zip", makeZip({{u"a"_s, "b"}}), true},
                 {"html", "<html>", false},
                 {"short", "PK\x03", false},
                 {"empty", "", false}};
    for (const auto& c : cases) {
        const QString path = folder.path() + u'/' + QString::fromLatin1(c.name);
        writeFile(path, c.bytes);
        EXPECT_EQ(AppUpdater::isZip(path), c.zip) << c.name;
    }
    EXPECT_FALSE(AppUpdater::isZip(folder.path() + u"/missing"_s));
    // Reads the file that the loop above wrote under the name of the first case, so it has to come
    // after the loop.
    EXPECT_EQ(AppUpdater::digestOfFile(folder.path() + u"/zip"_s), sha256(cases[0].bytes));
}

// ---- The database copy before a schema change -----------------------------------------

TEST(DatabaseCopy, CheckpointsAndCopiesToTheDesktopWithTheTimeInItsName)
{
    World world;
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // Moves the desktop into a temporary folder. XDG_CONFIG_HOME is removed too, since the
    // desktop's location may be configured there and would lead away from the new home.
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    // In WAL mode a change goes to a second file first, so copying the main file alone could miss
    // it.
    sqlite3_exec(world.db().db(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    world.db().setSetting(keys::skippedUpdateId, u"0.9.4"_s);  // lives in the WAL until the checkpoint

    const QString copy = world.db().copyDatabaseToDesktop();
    qputenv("HOME", oldHome);
    // The name carries the local time of the fixed clock, 18:30:05.250 for 16:30:05.250 UTC, with
    // hyphens in place of colons and the dot.
    EXPECT_EQ(copy, home.path() + u"/Desktop/Kavalor_Flirtdex_vor_Update_2024-05-01T18-30-05-250.sqlite"_s);

    sqlite3* opened = nullptr;
    // Opens the copy on its own and read-only: finding the new setting there proves that the
    // checkpoint came before the copying.
    ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(opened, "SELECT value FROM settings WHERE key='skipped_update_id'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "0.9.4");
    sqlite3_finalize(statement);
    sqlite3_close(opened);
}

// The package and its signature are fetched only from permitted addresses:
// a redirect elsewhere stops the update before anything is started.
TEST_F(Install, RedirectsToOtherAddressesAreRefused)
{
    const QByteArray package = manifest(R"({"appVersion": "0.9.4"})");
    // One round redirects the package, the other its signature; both files are also served
    // correctly, so nothing but the redirect can stop the update.
    for (const QString& path : {u"/update/app_0.9.4.zip"_s, u"/update/app_0.9.4.zip.sig"_s}) {
        SCOPED_TRACE(path.toStdString());
        UpdateServer server({.redirects = {path + u"=http://192.0.2.1/app_0.9.4.zip"_s}});
        server.put(u"update/app_0.9.4.zip"_s, package);
        server.put(u"update/app_0.9.4.zip.sig"_s, signWithTestKey(package));
        UpdateCheck checked;
        checked.available = true;
        checked.uri = server.url(u"/update/app_0.9.4.zip"_s);
        checked.version = u"0.9.4"_s;
        // Drops the text of the previous round, which would otherwise satisfy the comparison even
        // if this one raised no error.
        failure.reset();
        install(checked);
        EXPECT_EQ(failure, u"Die Adresse „http://192.0.2.1/app_0.9.4.zip“ ist für Updates nicht erlaubt "
                           u"(nur https, http nur auf diesem Rechner)."_s);
        EXPECT_FALSE(handOff.started);
    }
}

} // namespace
} // namespace flirtdex::test
