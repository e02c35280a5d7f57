// The program's entry: shows the start-up screen at once and opens the normal
// world off the GUI thread; the window continues from there.
#include "controls/picture_images.h"
#include "data/app_database.h"
#include "controls/flirtdex_app.h"
#include "shell/fonts.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/startup_state.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    flirtdex::platform::disableCoreDumps();
    flirtdex::platform::tuneAllocator();
    if (flirtdex::platform::reportMissingDisplay())
        return 1;
    // Comes before the application object because it may set FONTCONFIG_FILE, which has to be in
    // the environment before fontconfig is first read.
    flirtdex::platform::useShippedFontsWhereNoneAre(flirtdex::platform::programFolder());
    // May fork a child to try OpenGL, so it runs while no application object exists; the software
    // renderer too has to be picked before the first window.
    flirtdex::platform::chooseQuickRenderer(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Kavalor Flirtdex"_s);
    QQuickStyle::setStyle(u"Material"_s);

    const QString programFolder = flirtdex::platform::programFolder();
    const QString assets = flirtdex::platform::joinPath(programFolder, u"assets"_s);
    QGuiApplication::setWindowIcon(QIcon(flirtdex::platform::joinPath(assets, u"app_icon.png"_s)));
    flirtdex::loadBundledFonts(assets);

    // These objects are declared before the engine, so they are destroyed after it: QML can still
    // reach the database, root and startup while the engine is torn down.
    flirtdex::AppDatabase database(programFolder);
    flirtdex::AppDatabase::setInstance(&database);
    flirtdex::FlirtdexApp root(nullptr);
    root.setAssetsFolder(assets);
    flirtdex::FlirtdexApp::setInstance(&root);
    flirtdex::StartupState startup(database, root);

    QQmlApplicationEngine engine;
    root.setEngine(&engine);
    // The engine takes ownership of the image provider, hence the plain new without a delete.
    engine.addImageProvider(QString::fromUtf16(flirtdex::PictureImages::name),
                            new flirtdex::PictureImages(database.worldKey()));
    engine.setInitialProperties({{u"startup"_s, QVariant::fromValue(&startup)}});
    // Connected before load(), which may already report a failure. The queued connection holds the
    // exit back until exec() runs, as exit() has no effect before the event loop starts.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(u"qrc:/Flirtdex/Main.qml"_s));
    startup.start();
    return QGuiApplication::exec();
}
