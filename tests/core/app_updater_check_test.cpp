/*
 * Runs the update check of AppUpdater against a local server that the test fills with files and
 * configures. A test first prepares what counts as installed (manifest, executable time or state
 * file), then checks and compares the fields of the returned UpdateCheck. The suites follow the
 * check's own path: pick the newest package of a listing, then decide by version, by date or by
 * token. The later ones cover failures, deadlines, size limits and permitted addresses, which
 * check() reports as a message instead of throwing. The request log of the server shows whether a
 * package was really downloaded.
 */
#include "updater_fixture.h"

#include <QCryptographicHash>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <limits>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// ---- Finding the newest package in a listing ------------------------------------

struct ListingCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and consist of
    // letters, digits and underscores.
    const char* name;
    QList<QPair<QString, QByteArray>> files;  // below update/
    QString expectedPath;                     // path of the newest package, or the error
};

class Listing : public UpdaterTest, public ::testing::WithParamInterface<ListingCase> {};

// Calls latestZipUri() directly, so what is installed plays no part. Path and error text end up in
// the same string, and one comparison serves both outcomes.
TEST_P(Listing, NewestPackage)
{
    UpdateServer server;
    for (const auto& [name, bytes] : GetParam().files)
        server.put(u"update/"_s + name, bytes);
    AppUpdater updater(world.db(), settings(server.directory()));
    QFuture<QUrl> future = updater.latestZipUri();
    // Has to succeed before result() is called, which would block on an unfinished future.
    ASSERT_TRUE(waitFor(future));
    QString seen;
    // result() throws the exception stored in the future again, so a listing without a package
    // arrives here as an UpdateError.
    try {
        seen = future.result().path();
    } catch (const UpdateError& error) {
        seen = error.message();
    }
    EXPECT_EQ(seen, GetParam().expectedPath);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Listing,
    ::testing::Values(
        // The server's own listing: 0.10.0 (10,000) beats 0.9.3 (9,003); the text file is ignored.
        ListingCase{"versionsCompareAsNumbers",
                    {{u"x-0.9.3.zip"_s, "PK"}, {u"x-0.10.0.zip"_s, "PK"}, {u"notes.txt"_s, "x"}},
                    u"/update/x-0.10.0.zip"_s},
        // No versions: both count 0, the first link of the page wins; ".ZIP" counts.
        ListingCase{"upperCaseAndPageOrder", {{u"A.ZIP"_s, "PK"}, {u"b.zip"_s, "PK"}}, u"/update/A.ZIP"_s},
        // A link with a query is no package; relative and root links are resolved
        // against the directory; equal versions keep their page order.
        ListingCase{"handWrittenPage",
                    {{u"index.html"_s,
                      "<a href=\"pkg-9.9.9.zip?download=1\">x</a> <a HREF=\"sub/app-1.2.3.zip\">a</a>"
                      " <a href=\"/files/app-1.2.3.zip\">b</a> <a href=\"old-1.0.0.zip\">c</a>"}},
                    u"/update/sub/app-1.2.3.zip"_s},
        ListingCase{"noPackage", {{u"readme.txt"_s, "x"}},
                    u"Im Update-Verzeichnis wurde keine ZIP-Datei gefunden."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- Deciding by version ------------------------------------------------------

struct VersionCase {
    const char* name;
    QString installed;
    // File name below update/; the version is read from it, not from the package's contents.
    QString package;
    bool available;
    QString message;
};

class ByVersion : public UpdaterTest, public ::testing::WithParamInterface<VersionCase> {};

// The server states a date as well, but a version in the file name takes precedence: publishedAt
// is filled in and yet does not decide.
TEST_P(ByVersion, ComparesInstalledAndPackageVersion)
{
    const VersionCase& c = GetParam();
    installManifest(c.installed);
    UpdateServer server;
    // These bytes are no ZIP file, and the check reports the package all the same: it does not
    // judge the contents. The odd length makes the size expected below recognisable.
    server.put(u"update/"_s + c.package, QByteArray(1234, 'z'));
    const UpdateCheck result = check(server.directory());
    EXPECT_EQ(result.available, c.available);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.version, AppUpdater::versionTextOf(c.package));
    EXPECT_EQ(result.size, 1234);
    EXPECT_TRUE(result.publishedAt.has_value());
    // A token is for packages that have neither version nor date, so it stays empty here.
    EXPECT_FALSE(result.token.has_value());
    EXPECT_EQ(result.uri, server.url(u"/update/"_s + c.package));
    // The version goes before the address, which is also set at this point.
    EXPECT_EQ(result.identifier(), *result.version);
}

// As numbers, 0.9.4 is 9,004 against 9,003 for 0.9.3, while 0.10.0 is 10,000 and stays far below
// 1,000,000 for 1.0.0. The message names the installed version when nothing is newer, otherwise
// the version of the package.
INSTANTIATE_TEST_SUITE_P(
    Versions, ByVersion,
    ::testing::Values(
        VersionCase{"equal", u"0.9.3"_s, u"app_0.9.3.zip"_s, false,
                    u"Du verwendest bereits die aktuelle Version (0.9.3)."_s},
        VersionCase{"newer", u"0.9.3"_s, u"app_0.9.4.zip"_s, true, u"Neue Version 0.9.4 ist verfügbar."_s},
        VersionCase{"installedNewer", u"1.0.0"_s, u"app_0.10.0.zip"_s, false,
                    u"Du verwendest bereits die aktuelle Version (1.0.0)."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- Deciding by date ------------------------------------------------------------

struct DateCase {
    const char* name;
    // Counted backwards: 3 means that the program is three seconds older than the package.
    int executableSecondsBefore;  // the executable's time, before the package's
    QString lastInstalledAt;      // in update_state.json, or empty
    bool available;
};

class ByDate : public UpdaterTest, public ::testing::WithParamInterface<DateCase> {};

// The name app.zip carries no version, so the Last-Modified date decides. It must lie more than
// two seconds after the later of the executable's time and the recorded installation time.
TEST_P(ByDate, NeedsMoreThanTwoSecondsOverTheInstalledTime)
{
    const DateCase& c = GetParam();
    // The same instant as the Last-Modified text given to the server below; change both together.
    const QDateTime published(QDate(2024, 5, 1), QTime(16, 30, 6), QTimeZone::utc());
    setExecutableTime(published.addSecs(-c.executableSecondsBefore));
    if (!c.lastInstalledAt.isEmpty())
        writeState({{u"lastInstalledAt"_s, c.lastInstalledAt}});
    UpdateServer server({.lastModified = u"Wed, 01 May 2024 16:30:06 GMT"_s});
    server.put(u"update/app.zip"_s, "PK");

    const UpdateCheck result = check(server.directory());
    EXPECT_EQ(result.available, c.available);
    // Messages show local time: 16:30 UTC reads 18:30 in the tests' time zone, two hours ahead on
    // this date.
    EXPECT_EQ(result.message, c.available ? u"Neue Version vom 01.05.2024 18:30 ist verfügbar."_s
                                          : u"Du verwendest bereits die aktuelle Version."_s);
    ASSERT_TRUE(result.publishedAt.has_value());
    EXPECT_EQ(*result.publishedAt, published);
    EXPECT_FALSE(result.version.has_value());
    EXPECT_FALSE(result.token.has_value());
}

// With 60 seconds the executable's time is 16:29:06. laterInstallation replaces it by 16:30:05,
// one second before the package and so within the margin. The 10:00:00 of
// earlierInstallationIsIgnored lies before the executable's time, so the 60 seconds remain and the
// package is newer.
INSTANTIATE_TEST_SUITE_P(
    Margin, ByDate,
    ::testing::Values(DateCase{"oneSecondIsWithinTheMargin", 1, {}, false},
                      DateCase{"twoSecondsAreWithinTheMargin", 2, {}, false},
                      DateCase{"threeSecondsAreNewer", 3, {}, true},
                      // A later installation time from update_state.json counts instead.
                      DateCase{"laterInstallation", 60, u"2024-05-01T16:30:05.000Z"_s, false},
                      DateCase{"unparsableInstallationIsIgnored", 60, u"gestern"_s, true},
                      DateCase{"earlierInstallationIsIgnored", 60, u"2024-05-01T10:00:00Z"_s, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- Deciding by token -----------------------------------------------------------

TEST_F(UpdaterTest, EntityTagIsTheTokenWithoutDownload)
{
    // Neither a version in the name nor a date is available, which leaves the entity tag to
    // decide.
    UpdateServer server({.noLastModified = true, .etag = u"\"abc-123\""_s});
    server.put(u"update/app.zip"_s, "PK");
    UpdateCheck result = check(server.directory());
    EXPECT_TRUE(result.available);
    EXPECT_EQ(result.message, u"Neue Version ist verfügbar."_s);
    // The quotes belong to the entity tag and are kept; the prefix tells this token from one made
    // of the contents.
    EXPECT_EQ(result.token, u"etag:\"abc-123\""_s);
    // The tag comes with the headers, so fetching the body would be a needless download.
    EXPECT_FALSE(server.requests().contains(u"GET /update/app.zip"_s)) << server.requests().join(u", "_s).toStdString();

    // The state now holds exactly the token the server still offers, and equal tokens mean that
    // this package is installed.
    writeState({{u"lastInstalledToken"_s, u"etag:\"abc-123\""_s}});
    result = check(server.directory());
    EXPECT_FALSE(result.available);
    EXPECT_EQ(result.message, u"Du verwendest bereits die aktuelle Version."_s);
}

TEST_F(UpdaterTest, WithoutEntityTagTheDigestNeedsOneDownload)
{
    // Without version, date and entity tag, the contents themselves are the last way to recognise
    // a package.
    UpdateServer server({.noLastModified = true});
    const QByteArray package(100'000, 'q');
    server.put(u"update/app.zip"_s, package);
    const UpdateCheck result = check(server.directory());
    // The expected token is computed here from the same bytes: the prefix, then the SHA-256 in
    // lower-case hex.
    const QString digest = u"content:"_s
                           + QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(result.available);
    EXPECT_EQ(result.token, digest);
    EXPECT_EQ(result.identifier(), digest);
    // Exactly one GET: the digest needs the body, but must not fetch it a second time.
    EXPECT_EQ(server.requests().count(u"GET /update/app.zip"_s), 1);
}

// ---- Failures become messages ----------------------------------------------------

TEST_F(UpdaterTest, FailuresBecomeMessages)
{
    UpdateServer server;
    // The listing itself is found and names a package that does not exist, so this failure comes
    // one step later than a missing directory.
    server.put(u"update/index.html"_s, "<a href=\"gone-1.0.0.zip\">gone</a>");

    QTcpServer closed;  // a port that nothing listens on any more
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port must be read before close(), because a server that no longer listens reports port
    // 0.
    const QUrl refused(u"http://127.0.0.1:"_s + QString::number(closed.serverPort()) + u"/update/"_s);
    closed.close();

    // Three stages can fail: the directory answers 404, the package answers 404, or no connection
    // comes about. The general prefix stands before the first message and not before the other
    // two.
    const struct {
        QUrl directory;
        QString message;
    } cases[] = {
        {server.url(u"/missing/"_s), u"Update-Prüfung fehlgeschlagen: Das Update-Verzeichnis antwortet mit 404."_s},
        {server.directory(), u"Der Update-Server antwortet mit 404."_s},
        {refused, u"Der Update-Server ist gerade nicht erreichbar."_s},
    };
    for (const auto& c : cases) {
        const UpdateCheck result = check(c.directory);
        EXPECT_FALSE(result.available) << c.directory.toString().toStdString();
        EXPECT_EQ(result.message, c.message);
    }
}

TEST_F(UpdaterTest, HttpsWithTheServersCertificateTrusted)
{
    // The certificate of this server is unknown to the default configuration, so the first check
    // has to fail during the TLS handshake.
    UpdateServer server({.tls = true});
    server.put(u"update/app_0.9.4.zip"_s, "PK");

    // Not trusted yet: the TLS failure is a failed check, not an unreachable server.
    UpdateCheck result = check(server.directory());
    EXPECT_FALSE(result.available);
    EXPECT_TRUE(result.message.startsWith(u"Update-Prüfung fehlgeschlagen: "_s)) << result.message.toStdString();

    // The default configuration belongs to the whole process. It is put back right after the
    // second check and before the expectations, or later tests would go on accepting this
    // certificate.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    // Adds to the known authorities instead of replacing them.
    trusting.addCaCertificates(server.certificateFile());
    QSslConfiguration::setDefaultConfiguration(trusting);
    result = check(server.directory());
    QSslConfiguration::setDefaultConfiguration(original);
    EXPECT_TRUE(result.available);
    EXPECT_EQ(result.message, u"Neue Version 0.9.4 ist verfügbar."_s);
}

// ---- Slow, large and redirecting servers ----------------------------------------

// A server that sends a byte now and then never trips the transfer time-out;
// the request's deadline ends the check all the same.
TEST_F(UpdaterTest, SlowDripEndsAtTheDeadline)
{
    // A byte every half second keeps the transfer alive, so about three of them fit into the
    // deadline of 1500 ms set below.
    UpdateServer server({.dripSeconds = 0.5});
    AppUpdater::Settings slow = settings(server.directory());
    slow.requestDeadlineMs = 1500;
    AppUpdater updater(world.db(), slow);
    QFuture<UpdateCheck> future = updater.check();
    // The wait is much longer than the deadline. If it runs out, the deadline did not work, and
    // the test stops here instead of blocking in result().
    ASSERT_TRUE(waitFor(future, 20000)) << "the check ran past its deadline";
    EXPECT_FALSE(future.result().available);
    EXPECT_EQ(future.result().message,
              u"Update-Prüfung fehlgeschlagen: Der Update-Server hat nicht rechtzeitig geantwortet."_s);
}

// The HEAD of a package states the package's size: a real package is far
// larger than the listing's limit, and that is no answer too large.
TEST_F(UpdaterTest, LargePackageIsJudgedByItsHead)
{
    UpdateServer server;
    // 40 << 20 is 41,943,040 bytes, twenty times the 2,097,152 allowed for a listing. Applying
    // that limit to the stated length of a HEAD answer would refuse the package.
    server.put(u"update/app_0.9.4.zip"_s, QByteArray(qsizetype(40) << 20, 'k'));
    const UpdateCheck result = check(server.directory());
    EXPECT_TRUE(result.available) << result.message.toStdString();
    EXPECT_EQ(result.size, qint64(40) << 20);
    EXPECT_FALSE(server.requests().contains(u"GET /update/app_0.9.4.zip"_s)) << "the package was downloaded";
}

// A package that drips in passes every transfer time-out and, at its size,
// would hold the check until the overall deadline; its slow average ends the
// digest soon after the grace period.
TEST_F(UpdaterTest, DrippingPackageDigestEndsInATimeFitForItsSize)
{
    // No date and no version in the name: the check has to build the digest and therefore read the
    // whole slow body.
    UpdateServer server({.noLastModified = true, .dripPackageSeconds = 0.05});
    server.put(u"update/package.zip"_s, QByteArray(qsizetype(4) << 20, 'k'));  // 4 MB at 20 KB/s: 200 s
    AppUpdater::Settings slow = settings(server.directory());
    // Asks for 204,800 bytes per second, about ten times what the server delivers. The first
    // second is exempt, so that a slow start alone does not end the download.
    slow.packageMinBytesPerSecond = 200 * 1024;
    slow.packageRateGraceMs = 1000;
    AppUpdater updater(world.db(), slow);
    QFuture<UpdateCheck> future = updater.check();
    ASSERT_TRUE(waitFor(future, 20000)) << "the digest ran on past its pace";
    EXPECT_FALSE(future.result().available);
    EXPECT_EQ(future.result().message.toStdString(), "Update-Prüfung fehlgeschlagen: Der Update-Server sendet zu langsam.");
}

// The digest of a package from a server faster than the hash: Qt reads the
// socket only while its buffer has room, so memory stays flat however fast the
// bytes come. The event loop is held up now and then, as a busy window would.
TEST_F(UpdaterTest, DigestOfAFastServerKeepsMemoryFlat)
{
    // No version, date or entity tag forces the digest, and without a stated length the reader
    // cannot know how much will come.
    UpdateServer server({.noLastModified = true, .noContentLength = true});
    server.put(u"update/package.zip"_s, QByteArray(qsizetype(192) << 20, 'k'));
    // The peak is reset after the package has been built, because a higher peak from earlier work
    // would hide what the check itself adds. Where the system offers no such reading, the test is
    // skipped.
    if (resetPeakMemory() < 0 || peakMemory() < 0)
        GTEST_SKIP() << "the peak memory of a process cannot be read here";
    const qint64 before = peakMemory();
    // Blocks the event loop for 20 ms about every 50 ms while check() waits in it. Data arriving
    // meanwhile must stay in the socket and not pile up in memory.
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(20); });
    busy.start(50);
    const UpdateCheck result = check(server.directory());
    busy.stop();
    EXPECT_EQ(result.message, u"Neue Version ist verfügbar."_s);
    // Holding the whole body would add about 192 MB, three times the 64 MB allowed here.
    EXPECT_LT(peakMemory() - before, qint64(64) << 20);
}

struct ListingSizeCase {
    const char* name;
    // Size of the listing page that the server produces, not of the package.
    qint64 bytes;
    bool declared;  // the server sends the content-length
    QString message;
};

class ListingSize : public UpdaterTest, public ::testing::WithParamInterface<ListingSizeCase> {};

// The page still leads to a package of version 9.9.9, so a listing within the limit ends in a
// normal result and not merely in the absence of an error.
TEST_P(ListingSize, PagesAboveTwoMegabytesAreRefused)
{
    UpdateServer server({.hugeListing = GetParam().bytes, .declareLength = GetParam().declared});
    server.put(u"update/app-9.9.9.zip"_s, "PK");
    EXPECT_EQ(check(server.directory()).message.toStdString(), GetParam().message.toStdString());
}

// The limit lies at 2 << 20, that is 2,097,152 bytes: one byte less passes, one byte more is
// refused. The undeclared page of 50 MB announces no length, so its size can be noticed only while
// it is being read.
INSTANTIATE_TEST_SUITE_P(
    Listing, ListingSize,
    ::testing::Values(
        ListingSizeCase{"withinTheCap", (2 << 20) - 1, true, u"Neue Version 9.9.9 ist verfügbar."_s},
        ListingSizeCase{"declaredTooLarge", (2 << 20) + 1, true,
                        u"Update-Prüfung fehlgeschlagen: Die Antwort des Update-Servers ist zu groß."_s},
        ListingSizeCase{"undeclaredTooLarge", 50 << 20, false,
                        u"Update-Prüfung fehlgeschlagen: Die Antwort des Update-Servers ist zu groß."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct AddressCase {
    const char* name;
    QList<QPair<QString, QByteArray>> files;  // below the served root
    // Entries of the form path=target; {port} stands for the port of the running server, which is
    // not known when the table is written.
    QStringList redirects;
    QString message;
};

class Addresses : public UpdaterTest, public ::testing::WithParamInterface<AddressCase> {};

// https anywhere, http only on this machine: for the directory, every link
// of its listing and every redirect of every request.
TEST_P(Addresses, EveryAddressTouchedIsHttpsOrLoopback)
{
    UpdateServer server({.redirects = GetParam().redirects});
    for (const auto& [name, bytes] : GetParam().files)
        server.put(name, bytes);
    EXPECT_EQ(check(server.directory()).message.toStdString(), GetParam().message.toStdString());
}

// Shared by the three refusals, which reach the same address by a link, by a redirect of the
// directory and by a redirect of the package. The address comes from a range reserved for
// documentation.
const QString refusedAddress = u"Update-Prüfung fehlgeschlagen: Die Adresse „http://192.0.2.1/update/app-9.9.9.zip“ "
                               u"ist für Updates nicht erlaubt (nur https, http nur auf diesem Rechner)."_s;

// In redirectLoopOfTwoAddresses neither address points to itself, so comparing a target with its
// own source would not find the loop. The last case shows the other side of the rule: a redirect
// that stays on this machine is followed and the package behind it is found.
INSTANTIATE_TEST_SUITE_P(
    Rule, Addresses,
    ::testing::Values(
        AddressCase{"absoluteHttpLink",
                    {{u"update/index.html"_s, "<a href=\"http://192.0.2.1/update/app-9.9.9.zip\">x</a>"}},
                    {},
                    refusedAddress},
        AddressCase{"directoryRedirect", {}, {u"/update/=http://192.0.2.1/update/app-9.9.9.zip"_s}, refusedAddress},
        AddressCase{"packageRedirect",
                    {{u"update/app_0.9.4.zip"_s, "PK"}},
                    {u"/update/app_0.9.4.zip=http://192.0.2.1/update/app-9.9.9.zip"_s},
                    refusedAddress},
        // A redirect loop is named as such, not by the status of its last answer.
        AddressCase{"directoryRedirectLoop",
                    {},
                    {u"/update/=http://127.0.0.1:{port}/update/"_s},
                    u"Update-Prüfung fehlgeschlagen: Der Update-Server leitet die Anfrage endlos weiter."_s},
        AddressCase{"redirectLoopOfTwoAddresses",
                    {},
                    {u"/update/=http://127.0.0.1:{port}/other/"_s, u"/other/=http://127.0.0.1:{port}/update/"_s},
                    u"Update-Prüfung fehlgeschlagen: Der Update-Server leitet die Anfrage endlos weiter."_s},
        AddressCase{"packageRedirectLoop",
                    {{u"update/app_0.9.4.zip"_s, "PK"}},
                    {u"/update/app_0.9.4.zip=http://127.0.0.1:{port}/update/app_0.9.4.zip"_s},
                    u"Update-Prüfung fehlgeschlagen: Der Update-Server leitet die Anfrage endlos weiter."_s},
        AddressCase{"loopbackRedirectsAreFollowed",
                    {{u"mirror/index.html"_s, "<a href=\"/mirror/app_0.9.4.zip\">x</a>"},
                     {u"mirror/app_0.9.4.zip"_s, "PK"}},
                    {u"/update/=http://127.0.0.1:{port}/mirror/"_s},
                    u"Neue Version 0.9.4 ist verfügbar."_s}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- Small rules -------------------------------------------------------------------

TEST(UpdateRules, PermittedAddresses)
{
    // Loopback is more than one address: the IPv6 form, the name localhost and other addresses of
    // the 127 block count too, with or without a port.
    for (const char* url : {"https://updates.example.org/update/", "http://127.0.0.1:8080/update/",
                            "http://[::1]/update/", "http://localhost/update/", "http://127.0.0.2/x.zip"})
        EXPECT_TRUE(AppUpdater::isPermittedAddress(QUrl(QString::fromUtf8(url)))) << url;
    // Plain http within a private network is refused like on the internet, and other schemes even
    // on loopback. An https address without a host and a relative path fail as well. The last one
    // is a host name that merely begins like a loopback address, so comparing prefixes would be
    // wrong.
    for (const char* url : {"http://example.com/update/", "http://192.168.1.2/update/", "ftp://127.0.0.1/update/",
                            "file:///update/x.zip", "https://", "update/x.zip", "http://127.0.0.1.example.com/"})
        EXPECT_FALSE(AppUpdater::isPermittedAddress(QUrl(QString::fromUtf8(url)))) << url;
}

TEST(UpdateRules, VersionValuesAndDates)
{
    // The value is first part × 1,000,000 + second × 1,000 + third: 0.9.3 gives 9 × 1,000 + 3 =
    // 9,003. A name without a version gives 0, and of several numbers the first three-part one
    // counts, hence 2,001,003 below.
    EXPECT_EQ(AppUpdater::versionOf(u"x-0.9.3.zip"_s), 9'003);
    EXPECT_EQ(AppUpdater::versionOf(u"1.0.0"_s), 1'000'000);
    EXPECT_EQ(AppUpdater::versionOf(u"app.zip"_s), 0);
    EXPECT_EQ(AppUpdater::versionOf(u"v2.1.3-rc1.5.6.7"_s), 2'001'003);
    // Digits beyond the integer's range give its largest value, never a wrapped one.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // The calculation can overflow at different steps: here in multiplying the first part, next in
    // reading a part that has too many digits itself, then in adding 775,807 × 1,000.
    EXPECT_EQ(AppUpdater::versionOf(u"app_12345678901234567.1.1.zip"_s), largest);
    EXPECT_EQ(AppUpdater::versionOf(u"app_1.99999999999999999999.0.zip"_s), largest);
    EXPECT_EQ(AppUpdater::versionOf(u"9223372036854.775807.0"_s), largest);
    // Reaches the largest value exactly, as 775 × 1,000 + 807 = 775,807 are its last six digits.
    // The next line ends one lower and must not be rounded up to the limit.
    EXPECT_EQ(AppUpdater::versionOf(u"9223372036854.775.807"_s), largest);
    EXPECT_EQ(AppUpdater::versionOf(u"9223372036854.775.806"_s), largest - 1);
    EXPECT_EQ(AppUpdater::versionTextOf(u"/update/app_12.0.10.zip"_s), u"12.0.10"_s);
    // Two parts are not a version; the result is empty rather than a version filled up with a
    // zero.
    EXPECT_EQ(AppUpdater::versionTextOf(u"/update/app_1.2.zip"_s), std::nullopt);
    EXPECT_EQ(AppUpdater::date(QDateTime(QDate(2024, 3, 7), QTime(8, 5))), u"07.03.2024 08:05"_s);

    // Builds up the identifier step by step: empty without any data, then the address, then the
    // token, which goes before the address.
    UpdateCheck c;
    EXPECT_EQ(c.identifier(), QString());
    c.uri = QUrl(u"https://x.example/update/a.zip"_s);
    EXPECT_EQ(c.identifier(), u"https://x.example/update/a.zip"_s);
    c.token = u"etag:\"t\""_s;
    EXPECT_EQ(c.identifier(), u"etag:\"t\""_s);
}

} // namespace
} // namespace flirtdex::test
