// The update dialogs in the real window: the offer and its answers, the
// download with its progress, the confirmation and the countdown. Packages come
// from a server on 127.0.0.1; the hand-off is recorded instead of run.
#include "data/store/settings_keys.h"
#include "platform/platform.h"
#include "support/fake_program.h"
#include "support/update_server.h"
#include "support/window/ui_window.h"
#include "screens/update/update_flow_state.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Zips a program entry together with the given manifest text. "{}" makes a manifest without a
// schema version, which is how the tests reach the case with no database information.
QByteArray package(const QByteArray& manifestJson)
{
    return test::makeZip({{u"flirtdex"_s, "new program"}, {u"assets/update_manifest.json"_s, manifestJson}});
}

// Maps the item's own rectangle into scene coordinates, so that items with different parents can
// be compared with each other.
QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The buttons lie inside the area, apart, and read in the given order: each
// one to the right of the one before on the same line, or on a line below it.
void expectInReadingOrder(const QList<QQuickItem*>& buttons, const QQuickItem* area)
{
    // Half a pixel of slack on each side keeps fractional layout positions from failing the
    // containment check.
    const QRectF bounds = sceneRect(area).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // A missing button ends this helper before its geometry is read. ASSERT leaves only the
        // helper, so the calling test still goes on.
        ASSERT_NE(buttons[i], nullptr) << i;
        const QRectF rect = sceneRect(buttons[i]);
        EXPECT_TRUE(bounds.contains(rect)) << i;
        if (i == 0)
            continue;
        const QRectF before = sceneRect(buttons[i - 1]);
        // Two buttons count as one line when their centres differ by less than a pixel; touching
        // edges are accepted. Otherwise the later button has to start at or below the bottom of
        // the one before.
        const bool rightOnSameLine = std::abs(rect.center().y() - before.center().y()) < 1
                                     && rect.left() >= before.right();
        EXPECT_TRUE(rightOnSameLine || rect.top() >= before.bottom()) << "button " << i << " out of order";
    }
}

// Base of the window tests: a program installed as 0.9.3, an updater file beside it, a local
// server with the packages and a record of the hand-off. Version 0.9.4 is therefore newer than
// what is installed.
class UpdateDialogs : public test::Window {
protected:
    UpdateDialogs()
    {
        test::installProgram(world, u"0.9.3"_s);
        test::writeFile(world.path(platform::updaterFileName()), "updater program");
    }

    // Gives null while the window is not loaded or when the object has another type, so
    // loadWithPackage() asserts it before the first use.
    UpdateFlowState* flow() { return qobject_cast<UpdateFlowState*>(find("updateFlow")); }

    // Loads the window, publishes the package as 0.9.4 and points the dialogs at the server.
    void loadWithPackage(const QByteArray& bytes)
    {
        // The package and its signature are in place before the window loads, so a check finds
        // both. The settings can be set only after load(), because the flow object is looked up in
        // the loaded window.
        server.put(u"update/app_0.9.4.zip"_s, bytes);
        server.put(u"update/app_0.9.4.zip.sig"_s, test::signWithTestKey(bytes));
        load();
        ASSERT_NE(flow(), nullptr);
        flow()->setUpdaterSettings(test::recordingSettings(world, handOff, server.directory()));
    }

    // The check at start, as the last step of the start sequence runs it.
    void checkAtStart()
    {
        // The switch is stored explicitly, so the check does not depend on what an unset value
        // means.
        world.db().setSetting(config::updatePopupsDisabled.key, keys::flagFalse);
        flow()->checkAtStart();
    }

    // The named object must exist, since its property is read without a null check. Call this only
    // once the window is loaded.
    QString text(const char* name) { return find(name)->property("text").toString(); }

    test::UpdateServer server;
    // Filled through the recording settings. Tests read it to see whether the updater was started,
    // with which arguments, and which exit code the program ended with.
    test::HandOff handOff;
};

// ---- The offer ------------------------------------------------------------------------

struct AnswerCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    QString button;
    bool popupsDisabled;
    // nullopt means that the setting must not be stored at all, which differs from an empty text.
    std::optional<QString> skipped;
};

class OfferAnswer : public UpdateDialogs, public ::testing::WithParamInterface<AnswerCase> {};

// Runs one answer that does not install: the offer must close, store exactly its own setting and
// start no download.
TEST_P(OfferAnswer, IsStoredAndClosesTheOffer)
{
    const AnswerCase& c = GetParam();
    loadWithPackage(package("{}"));
    checkAtStart();
    ASSERT_TRUE(waitOpened("updateOffer"));

    // The title shown: one sentence with the version in its placeholder.
    EXPECT_EQ(find("updateOffer")->findChild<QQuickItem*>(u"dialogTitle"_s)->property("text").toString(),
              u"Version 0.9.4 verfügbar"_s);
    // Only the beginning of the date line and the closing sentence are compared, because the date
    // itself comes from the server's response and varies.
    const QString offerText = text("updateOfferText");
    EXPECT_TRUE(offerText.contains(u"\n\nDownload: 0 KB\nVeröffentlicht: "_s)) << offerText.toStdString();
    EXPECT_TRUE(offerText.endsWith(u"\n\nDeine Daten in portable_data bleiben beim Update erhalten."_s));
    QList<QQuickItem*> answers;
    for (const QString& label : {u"Hinweise ausschalten"_s, u"Diese Version überspringen"_s, u"Später"_s,
                                 u"Jetzt aktualisieren"_s})
        answers << withText(label);
    // The buttons are measured against the dialog's content item, which is exposed as a plain
    // QObject property and has to be cast back to an item.
    expectInReadingOrder(answers, qobject_cast<QQuickItem*>(find("updateOffer")->property("contentItem").value<QObject*>()));

    // Asked at start it must be answered; Enter answers nothing.
    key(Qt::Key_Escape);
    clickAt({10, 10});
    key(Qt::Key_Return);
    EXPECT_TRUE(opened("updateOffer"));

    // A download would be asked for by the answer itself.
    QSignalSpy download(flow(), &UpdateFlowState::downloadRequested);
    // The spy is connected before this click, so a request made while the answer is handled would
    // be counted.
    click(withText(c.button));
    ASSERT_TRUE(waitClosed("updateOffer"));
    EXPECT_EQ(world.db().valueOf(config::updatePopupsDisabled), c.popupsDisabled);
    EXPECT_EQ(world.db().setting(keys::skippedUpdateId), c.skipped);
    EXPECT_EQ(download.count(), 0);
    EXPECT_FALSE(opened("updateDownload"));
    // The filter matches any request line containing this text, so a GET of the signature file
    // would show up too. The check before the offer must not have fetched the package either.
    EXPECT_TRUE(server.requests().filter(u"GET /update/app_0.9.4.zip"_s).isEmpty());
}

// The fourth answer, "Jetzt aktualisieren", is missing here because it leads on to the download,
// which the tests further down follow.
INSTANTIATE_TEST_SUITE_P(
    Answers, OfferAnswer,
    ::testing::Values(AnswerCase{"disable", u"Hinweise ausschalten"_s, true, std::nullopt},
                      AnswerCase{"skip", u"Diese Version überspringen"_s, false, u"0.9.4"_s},
                      AnswerCase{"later", u"Später"_s, false, std::nullopt}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A skipped version stays silent in the check at start but is offered when the user asks. Closing
// that second offer must leave the stored skip untouched.
TEST_F(UpdateDialogs, ASkippedVersionIsOfferedAgainOnlyOnDemand)
{
    loadWithPackage(package("{}"));
    world.db().setSetting(keys::skippedUpdateId, u"0.9.4"_s);
    checkAtStart();
    // First wait until the check has really reached the server; otherwise the missing dialog would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().filter(u".zip"_s).isEmpty(); }, 5000));
    // An absent dialog cannot be waited for, so the answer gets a fixed time in which it could
    // still open one.
    QTest::qWait(300);
    EXPECT_FALSE(opened("updateOffer"));

    flow()->checkNow();
    EXPECT_EQ(text("shortMessage"), u"Prüfe auf Updates …"_s);
    ASSERT_TRUE(waitOpened("updateOffer"));
    // Switching the notices off is offered only in a check at start, so this button must be gone
    // while the other three keep their order.
    EXPECT_EQ(withText(u"Hinweise ausschalten"_s), nullptr);
    expectInReadingOrder({withText(u"Diese Version überspringen"_s), withText(u"Später"_s),
                          withText(u"Jetzt aktualisieren"_s)},
                         qobject_cast<QQuickItem*>(find("updateOffer")->property("contentItem").value<QObject*>()));
    // Asked for, it closes with a click outside, as "later".
    clickAt({10, 10});
    ASSERT_TRUE(waitClosed("updateOffer"));
    EXPECT_EQ(world.db().setting(keys::skippedUpdateId), u"0.9.4"_s);
    EXPECT_FALSE(opened("updateDownload"));
}

// ---- The download ---------------------------------------------------------------------

// Answers the first request with the head and part of a body, then nothing
// until the test closes the connection.
class StallingServer : public QTcpServer {
public:
    StallingServer()
    {
        // No port is given, so the system picks a free one; package() then builds the address from
        // it.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        // One signal can stand for several waiting connections, hence the loop. The sockets are
        // children of the server and are deleted with it.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* next = nextPendingConnection())
                _sockets << next;
        });
    }
    [[nodiscard]] QUrl package() const
    {
        return QUrl(u"http://127.0.0.1:%1/update/app_0.9.4.zip"_s.arg(serverPort()));
    }
    // The request is never read from the socket, so its bytes stay available and this remains true
    // once it has arrived.
    [[nodiscard]] bool asked() const { return !_sockets.isEmpty() && _sockets.first()->bytesAvailable() > 0; }
    // Call only after asked() is true; before that the list may have no first socket.
    void send(const QByteArray& bytes) { _sockets.first()->write(bytes); }
    void hangUp()
    {
        // abort() drops the connection at once without flushing, so the client sees it break in
        // the middle of the body.
        for (QTcpSocket* socket : std::as_const(_sockets))
            socket->abort();
    }

private:
    QList<QTcpSocket*> _sockets;
};

// One download with a size known beforehand and one without. The same size goes into the offer and
// into the Content-Length header, so both sources agree.
struct ProgressCase {
    const char* name;
    std::optional<qint64> size;  // of the check and the response
    QString sizesBefore;
    QString sizesDuring;
    double valueDuring;  // -1: a running bar without a value
};

class DownloadProgress : public UpdateDialogs, public ::testing::WithParamInterface<ProgressCase> {};

// Follows a single download through its states: asked, partly received, broken off. The offer is
// handed to the flow directly, without a check, so the size is under the test's control.
TEST_P(DownloadProgress, ShowsStatusBarAndSizesAndOnlyAnErrorCanBeClosed)
{
    const ProgressCase& c = GetParam();
    StallingServer stalling;
    load();
    UpdateCheck check;
    check.available = true;
    check.message = u"Eine neue Version ist verfügbar."_s;
    check.uri = stalling.package();
    check.version = u"0.9.4"_s;
    check.size = c.size;
    // The hand-off is recorded here as well, so that a mistaken start would be noticed at the end
    // instead of running something.
    flow()->setUpdaterSettings(test::recordingSettings(world, handOff, stalling.package()));
    flow()->offer(check, false);
    ASSERT_TRUE(waitOpened("updateOffer"));
    click(withText(u"Jetzt aktualisieren"_s));
    ASSERT_TRUE(waitOpened("updateDownload"));
    QQuickItem* bar = item("updateProgress");
    // A negative value asks for the running bar. Any other value also requires that the bar is not
    // running, then compares with a tiny tolerance.
    const auto barShows = [&](double value) {
        if (value < 0)
            return bar->property("indeterminate").toBool();
        return !bar->property("indeterminate").toBool() && std::abs(bar->property("value").toDouble() - value) < 1e-9;
    };

    // Asked, nothing received yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stalling.asked(); }, 5000));
    EXPECT_EQ(find("updateDownload")->property("title").toString(), u"Update wird geladen"_s);
    EXPECT_EQ(text("updateStatus"), u"Download wird vorbereitet …"_s);
    // With nothing received, the received part of the line reads as "not given", even when the
    // total behind it is known.
    EXPECT_EQ(text("updateSizes"), c.sizesBefore);
    EXPECT_TRUE(barShows(c.size ? 0.0 : -1.0));

    // A quarter of 2 MB has arrived.
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n";
    // Without this header the client cannot know the total, which keeps the bar running in the
    // second case.
    if (c.size)
        head += "Content-Length: " + QByteArray::number(*c.size) + "\r\n";
    // The empty line ends the head, then 524288 bytes follow. Of 2097152 that is 0.25; shown as
    // 512 KB, since 524288 / 1024 = 512.
    stalling.send(head + "\r\n" + QByteArray(524288, 'x'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("updateSizes") == c.sizesDuring; }, 5000))
        << text("updateSizes").toStdString();
    EXPECT_EQ(text("updateStatus"), u"Update wird heruntergeladen …"_s);
    EXPECT_TRUE(barShows(c.valueDuring));

    // While it runs nothing closes it.
    EXPECT_EQ(withText(u"Schließen"_s), nullptr);
    key(Qt::Key_Escape);
    clickAt({10, 10});
    EXPECT_TRUE(opened("updateDownload"));

    // A broken connection: the failure, an empty bar and "Schließen".
    stalling.hangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("updateStatus").startsWith(u"Update fehlgeschlagen: "_s); }, 5000))
        << text("updateStatus").toStdString();
    // Longer than the prefix alone, so a reason must follow it. The wording is left open because
    // it depends on the network error.
    EXPECT_GT(text("updateStatus").size(), QStringLiteral("Update fehlgeschlagen: ").size());
    // Holds for the unknown size too: the failure has to stop the running bar as well as empty it.
    EXPECT_TRUE(barShows(0.0));
    click(withText(u"Schließen"_s));
    EXPECT_TRUE(waitClosed("updateDownload"));
    EXPECT_FALSE(handOff.started);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DownloadProgress,
    ::testing::Values(ProgressCase{"knownSize", 2097152, u"Größe wird vom Server nicht angegeben von 2.0 MB"_s,
                                   u"512 KB von 2.0 MB"_s, 0.25},
                      ProgressCase{"unknownSize", std::nullopt, u"Größe wird vom Server nicht angegeben geladen"_s,
                                   u"512 KB geladen"_s, -1.0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- The confirmation -----------------------------------------------------------------

// The desktop of a temporary home folder for the database copy.
class TemporaryDesktop {
public:
    // Saves both variables, then points HOME at an empty folder. XDG_CONFIG_HOME is removed
    // because on Linux a user-dirs.dirs file under it can name another desktop folder, and the
    // copy would land outside the folder that copies() reads.
    TemporaryDesktop() : _home(qgetenv("HOME")), _config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", _folder.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~TemporaryDesktop()
    {
        qputenv("HOME", _home);
        // An empty saved value is taken as "was not set", so the variable then stays removed.
        if (!_config.isEmpty())
            qputenv("XDG_CONFIG_HOME", _config);
    }
    [[nodiscard]] QStringList copies() const
    {
        // A desktop folder that was never created gives an empty list, which reads as "no copies".
        return QDir(_folder.path() + u"/Desktop"_s).entryList({u"*.sqlite"_s}, QDir::Files);
    }

private:
    // Declared first so that it exists when the constructor uses its path. The destructor body
    // restores HOME before this folder is deleted.
    QTemporaryDir _folder;
    QByteArray _home;
    QByteArray _config;
};

struct ConfirmationCase {
    const char* name;
    QByteArray manifest;
    QString sentence;
    // Whether the box for the desktop copy is shown, which is the case only when the schema
    // version rises.
    bool box;
    bool untickBox;
    bool install;
};

class Confirmation : public UpdateDialogs, public ::testing::WithParamInterface<ConfirmationCase> {};

// Runs up to the answer and, after "Installieren", only to the first second of the countdown. The
// complete hand-off has its own test below.
TEST_P(Confirmation, NamesWhatHappensToTheDatabaseAndFollowsTheAnswer)
{
    const ConfirmationCase& c = GetParam();
    TemporaryDesktop desktop;
    loadWithPackage(package(c.manifest));
    checkAtStart();
    ASSERT_TRUE(waitOpened("updateOffer"));
    click(withText(u"Jetzt aktualisieren"_s));
    ASSERT_TRUE(waitOpened("updateConfirmation"));

    EXPECT_EQ(find("updateConfirmation")->property("title").toString(), u"Update jetzt installieren?"_s);
    EXPECT_EQ(text("updateSchemaSentence"), c.sentence);
    EXPECT_EQ(item("desktopCopyBox")->isVisible(), c.box);
    if (c.box) {
        EXPECT_TRUE(item("desktopCopyBox")->property("checked").toBool());
    }
    // Behind it the finished download.
    EXPECT_EQ(text("updateStatus"), u"Download abgeschlossen. Installation wird vorbereitet …"_s);
    // The confirmation opens on top of the download dialog, which stays open and keeps its full
    // bar.
    EXPECT_DOUBLE_EQ(item("updateProgress")->property("value").toDouble(), 1.0);

    // It must be answered, and not with Enter.
    key(Qt::Key_Escape);
    clickAt({10, 10});
    key(Qt::Key_Return);
    EXPECT_TRUE(opened("updateConfirmation"));

    if (c.untickBox) {
        click(item("desktopCopyBox"));
        EXPECT_FALSE(item("desktopCopyBox")->property("checked").toBool());
    }
    click(withText(c.install ? u"Installieren"_s : u"Abbrechen"_s));
    ASSERT_TRUE(waitClosed("updateConfirmation"));
    if (c.install) {
        // Matches the first countdown text exactly, so it must be seen before the next second
        // replaces it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return text("updateStatus") == u"Installation startet in 5 Sekunden …"_s; },
                                    2000));
        EXPECT_TRUE(opened("updateDownload"));
    } else {
        // Cancelling closes the download dialog along with the confirmation.
        EXPECT_TRUE(waitClosed("updateDownload"));
    }
    // No case leaves a copy: the first two show no box, and the third unticks it before
    // installing.
    EXPECT_TRUE(desktop.copies().isEmpty());
    EXPECT_FALSE(handOff.started);
}

// The database is at version 13 here. 13 in the manifest means no change, 14 a rise, and a missing
// value means nothing is known.
INSTANTIATE_TEST_SUITE_P(
    Schemas, Confirmation,
    ::testing::Values(
        ConfirmationCase{"noSchemaCancelled", "{}",
                         u"Für dieses Update liegen keine Datenbankinformationen vor. Deine portable_data bleibt "
                         u"vom Updater unverändert."_s,
                         false, false, false},
        ConfirmationCase{"sameSchemaInstalled", R"({"databaseSchemaVersion": 13})",
                         u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 13."_s, false, false,
                         true},
        ConfirmationCase{"higherSchemaWithoutCopy", R"({"databaseSchemaVersion": 14})",
                         u"Datenbankanpassung erkannt: Version 13 wird auf Version 14 erweitert. Bestehende Einträge "
                         u"bleiben erhalten."_s,
                         true, true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(UpdateDialogs, InstallingCopiesTheDatabaseCountsDownAndHandsOff)
{
    TemporaryDesktop desktop;
    const QByteArray bytes = package(R"({"appVersion": "0.9.4", "databaseSchemaVersion": 14})");
    loadWithPackage(bytes);
    QStringList statuses;
    // Every progress report signals a change, so a status equal to the last one is dropped. What
    // remains is the order of the different texts, however many reports arrive.
    QObject::connect(flow(), &UpdateFlowState::downloadChanged, flow(), [&] {
        if (statuses.isEmpty() || statuses.last() != flow()->status())
            statuses << flow()->status();
    });
    checkAtStart();
    ASSERT_TRUE(waitOpened("updateOffer"));
    click(withText(u"Jetzt aktualisieren"_s));
    ASSERT_TRUE(waitOpened("updateConfirmation"));
    // The same rounding to whole KB as the dialog uses. After the download, received and total are
    // equal, so the text appears twice.
    const QString size = QString::number(std::lround(static_cast<double>(bytes.size()) / 1024.0)) + u" KB"_s;
    EXPECT_EQ(text("updateSizes"), size + u" von "_s + size);

    click(withText(u"Installieren"_s));
    // The copy is made before the countdown starts.
    EXPECT_EQ(desktop.copies().size(), 1);
    // The countdown takes about five seconds, so the limit of ten leaves room for slow machines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOff.exitCode.has_value(); }, 10000));
    EXPECT_EQ(handOff.exitCode, 0);
    EXPECT_EQ(handOff.arguments.value(1), world.dataFolder() + u"/updates/download.zip"_s);
    const QStringList expected{
        u"Download wird vorbereitet …"_s,
        u"Update wird heruntergeladen …"_s,
        u"Download abgeschlossen. Installation wird vorbereitet …"_s,
        u"Installation startet in 5 Sekunden …"_s,
        u"Installation startet in 4 Sekunden …"_s,
        u"Installation startet in 3 Sekunden …"_s,
        u"Installation startet in 2 Sekunden …"_s,
        u"Installation startet in 1 Sekunden …"_s,
        u"Der Updater übernimmt jetzt das Entpacken und den Neustart …"_s,
    };
    // Compared as a whole: a skipped second, an additional status or a changed order fails here.
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(text("updateStatus"), expected.last());
}

} // namespace
} // namespace flirtdex
