// Measures the window for bench/frame.sh:
//   frame_probe minimal            a Qt Quick window with one text (the reference)
//   frame_probe generate FOLDER    writes a journal of 2,000 persons into FOLDER
//   frame_probe app FOLDER         the program's start-up on FOLDER
// Prints "first_frame_epoch_ms", and for app also the longest gap between two
// frames and the longest block of the GUI thread while the store opens and the time one change of the counter takes
// to rebuild the window frame and the ten page frames.
#include "data/app_database.h"
#include "flirtdex_app.h"
#include "fonts.h"
#include "journal_generator.h"
#include "startup_state.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(FlirtdexPlugin)

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

void printFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        static bool once = false;
        if (!once) {
            once = true;
            std::printf("first_frame_epoch_ms %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
        }
    });
}

int minimal(QGuiApplication& app)
{
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 820; visible: true; "
                    "Text { anchors.centerIn: parent; text: \"Kavalor Flirtdex\" } }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    printFirstFrame(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return QGuiApplication::exec();
}

int run(QGuiApplication&, const QString& folder)
{
    QQuickStyle::setStyle(u"Material"_s);
    loadBundledFonts(folder + u"/assets"_s);
    AppDatabase database(folder);
    AppDatabase::setInstance(&database);
    FlirtdexApp root(nullptr);
    root.setAssetsFolder(folder + u"/assets"_s);
    FlirtdexApp::setInstance(&root);
    StartupState startup(database, root);
    QElapsedTimer sinceFrame;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 longestGap = 0;
    qint64 longestAt = 0;
    int frames = 0;
    bool opening = true;
    // The render loop draws only while something moves, so a long frame gap
    // can be idle time; a 4 ms heartbeat shows how long the GUI thread was
    // really blocked.
    QElapsedTimer sinceBeat;
    qint64 longestStall = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
        if (opening && sinceBeat.isValid())
            longestStall = std::max(longestStall, sinceBeat.elapsed());
        sinceBeat.start();
    });
    heartbeat.start(4);
    // Connected before the window exists, so the opening ends before the
    // window builds the application in reaction to the same signal.
    QObject::connect(&startup, &StartupState::readyChanged, &startup, [&] {
        opening = false;
        std::printf("longest_gap_ms %lld\n", static_cast<long long>(longestGap));
        std::printf("longest_stall_ms %lld\n", static_cast<long long>(longestStall));
        std::printf("longest_gap_ends_at_ms %lld frames %d\n", static_cast<long long>(longestAt), frames);
        std::fflush(stdout);
    });
    QQmlApplicationEngine engine;
    root.setEngine(&engine);
    engine.setInitialProperties({{u"startup"_s, QVariant::fromValue(&startup)}});
    engine.load(QUrl(u"qrc:/Flirtdex/Main.qml"_s));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    printFirstFrame(window);

    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (opening && sinceFrame.isValid() && sinceFrame.elapsed() > longestGap) {
            longestGap = sinceFrame.elapsed();
            longestAt = sinceStart.elapsed();
        }
        ++frames;
        sinceFrame.start();
    });
    // The opening starts once the start-up screen is on screen, as in the program.
    QTimer::singleShot(0, &startup, [&] { startup.start(); });
    QObject::connect(&startup, &StartupState::readyChanged, window, [&] {
        // Let the window settle, then time changes of the counter.
        QTimer::singleShot(1500, window, [&] {
            QElapsedTimer timer;
            constexpr int rounds = 20;
            timer.start();
            for (int i = 0; i < rounds; ++i) {
                database.notifyChanged();
                QCoreApplication::processEvents();
            }
            std::printf("rebuild_ms %.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6 / rounds);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 2 && args.at(1) == u"minimal"_s)
        return minimal(app);
    if (args.size() >= 3 && args.at(1) == u"generate"_s) {
        AppDatabase database(args.at(2));
        database.openAsync().waitForFinished();
        bench::generateJournal(database, bench::JournalSize{});
        return 0;
    }
    if (args.size() >= 3 && args.at(1) == u"app"_s)
        return run(app, args.at(2));
    std::fputs("usage: frame_probe minimal | generate FOLDER | app FOLDER\n", stderr);
    return 2;
}
