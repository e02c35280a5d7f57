// The view tests run with a GUI application (offscreen), the Material style,
// the bundled fonts and the program's QML module linked in.
#include "shell/fonts.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(FlirtdexPlugin)

int main(int argc, char** argv)
{
    // Test discovery runs without the test environment; never look for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    flirtdex::loadBundledFonts(QStringLiteral(FLIRTDEX_PORTABLE_DIR "/assets"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
