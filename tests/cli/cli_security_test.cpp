// flirtdex-cli: the PIN before any command, and the update check.
#include "core/app_security.h"
#include "support/update_server.h"
#include "support/world.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// A program folder with a copy of flirtdex-cli and the installed manifest.
class Cli : public ::testing::Test {
protected:
    Cli()
    {
        const QString cli = QStringLiteral(FLIRTDEX_PORTABLE_DIR) + u"/flirtdex-cli"_s;
        EXPECT_TRUE(QFile::copy(cli, program()));
        QDir().mkpath(folder.path() + u"/assets"_s);
        EXPECT_TRUE(QFile::copy(QStringLiteral(FLIRTDEX_PORTABLE_DIR) + u"/assets/update_manifest.json"_s,
                                folder.path() + u"/assets/update_manifest.json"_s));
    }
    QString program() const { return folder.path() + u"/flirtdex-cli"_s; }

    CliRun run(const QStringList& arguments, const QByteArray& input = {}, bool withoutTerminal = false)
    {
        QProcess process;
        if (withoutTerminal)
            process.setChildProcessModifier([] { setsid(); });  // no controlling terminal to ask
        process.start(program(), arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    void lockWith(const QString& pin)
    {
        AppDatabase database(folder.path());
        QObject context;
        QFuture<void> done = AppSecurity::configurePin(database, pin, &context);
        ASSERT_TRUE(waitFor(done));
    }

    QByteArray databaseBytes() const { return readFile(folder.path() + u"/portable_data/flirtdex.sqlite"_s); }

    QTemporaryDir folder;
};

TEST_F(Cli, WorldWithoutPinAsksNothing)
{
    const CliRun result = run({u"info"_s}, {}, true);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(result.out).isObject());
}

TEST_F(Cli, PinFromStandardInput)
{
    lockWith(u"12 34"_s);
    const QByteArray before = databaseBytes();
    const struct {
        QByteArray input;
        int exitCode;
        QString err;
    } cases[] = {
        {"12 34\n", 0, {}},
        {"12 34\r\n", 0, {}},
        {"1234\n", 1, u"PIN ist nicht korrekt.\n"_s},
        {"12 34 \n", 1, u"PIN ist nicht korrekt.\n"_s},  // exactly as typed: the blank counts
        {"", 1, u"PIN ist nicht korrekt.\n"_s},
    };
    for (const auto& c : cases) {
        const CliRun result = run({u"--pin-stdin"_s, u"info"_s}, c.input, true);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.input.toStdString();
        if (c.exitCode == 0) {
            EXPECT_TRUE(QJsonDocument::fromJson(result.out).isObject());
        } else {
            EXPECT_EQ(result.err, c.err);
            EXPECT_TRUE(result.out.isEmpty());
        }
    }
    EXPECT_EQ(databaseBytes(), before);
}

TEST_F(Cli, WithoutTerminalAndWithoutPinStdinNothingRuns)
{
    lockWith(u"1234"_s);
    const CliRun result = run({u"info"_s}, "1234\n", true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains(u"--pin-stdin"_s)) << result.err.toStdString();
}

TEST_F(Cli, CheckUpdateAgainstALocalServer)
{
    UpdateServer server;
    server.put(u"update/Kavalor_Flirtdex_0.9.4.zip"_s, QByteArray(2048, 'z'));
    const CliRun result = run({u"check-update"_s, u"--server"_s, server.directory().toString()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(result.out).object();
    EXPECT_EQ(out.keys().size(), 8);
    EXPECT_EQ(out.value(u"available"_s), true);
    EXPECT_EQ(out.value(u"message"_s), u"Neue Version 0.9.4 ist verfügbar."_s);
    EXPECT_EQ(out.value(u"version"_s), u"0.9.4"_s);
    EXPECT_TRUE(QDateTime::fromString(out.value(u"publishedAt"_s).toString(), Qt::ISODate).isValid());
    EXPECT_EQ(out.value(u"size"_s), 2048);
    EXPECT_TRUE(out.value(u"token"_s).isNull());
    EXPECT_EQ(out.value(u"uri"_s), server.url(u"/update/Kavalor_Flirtdex_0.9.4.zip"_s).toString());
    EXPECT_EQ(out.value(u"identifier"_s), u"0.9.4"_s);
}

TEST_F(Cli, CheckUpdateNeverFailsItself)
{
    UpdateServer server;
    const CliRun result = run({u"check-update"_s, u"--server"_s, server.url(u"/nothing/"_s).toString()});
    EXPECT_EQ(result.exitCode, 0);
    const QJsonObject out = QJsonDocument::fromJson(result.out).object();
    EXPECT_EQ(out.value(u"available"_s), false);
    EXPECT_EQ(out.value(u"message"_s), u"Update-Prüfung fehlgeschlagen: Das Update-Verzeichnis antwortet mit 404."_s);
    EXPECT_TRUE(out.value(u"uri"_s).isNull());
    EXPECT_EQ(out.value(u"identifier"_s), u""_s);
}

TEST_F(Cli, CheckUpdateServerMustBeHttpsOrLoopback)
{
    for (const QString& server : {u"http://example.com/update/"_s, u"http://192.168.1.2/update/"_s, u"ftp://127.0.0.1/update/"_s,
                                  u"update"_s, u"https://"_s}) {
        const CliRun result = run({u"check-update"_s, u"--server"_s, server});
        EXPECT_EQ(result.exitCode, 2) << server.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // Accepted addresses get as far as the check, which reports what happened.
    for (const QString& server : {u"http://localhost:9/update/"_s, u"http://[::1]:9/update/"_s}) {
        const CliRun result = run({u"check-update"_s, u"--server"_s, server});
        EXPECT_EQ(result.exitCode, 0) << server.toStdString() << result.err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(result.out).object().value(u"message"_s),
                  u"Der Update-Server ist gerade nicht erreichbar."_s);
    }
}

} // namespace
} // namespace flirtdex::test
