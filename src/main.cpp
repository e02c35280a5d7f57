// The program's entry: opens the normal world off the GUI thread and shows the
// window.
#include "data/app_database.h"
#include "platform/platform.h"
#include "store_status.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt). Start ohne Bildschirm: "
                   "xvfb-run -a ./flirtdex\n", stderr);
        return 1;
    }
#endif
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Kavalor Flirtdex"_s);
    QQuickStyle::setStyle(u"Material"_s);

    flirtdex::AppDatabase database(flirtdex::platform::programFolder());
    flirtdex::AppDatabase::setInstance(&database);

    flirtdex::StoreStatus status(database);
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{u"status"_s, QVariant::fromValue(&status)}});
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(u"qrc:/Flirtdex/Main.qml"_s));
    status.start();
    return QGuiApplication::exec();
}
