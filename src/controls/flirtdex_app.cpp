/*
 * Holds the program-wide language, accent and light or dark mode, and applies each change to the
 * toolkit and the theme. The instance is created in C++ and registered with setInstance before QML
 * asks create() for it; create() hands out that object and adopts the engine if none is set. A
 * language change goes through the translator, the default locale and then the engine's texts.
 * Accent and mode meet in _theme, whose colour may lag behind _accent while an animation runs.
 */
#include "controls/flirtdex_app.h"

#include <QLocale>

#include "controls/accessible_press.h"

#include "build_config.h"
#include "controls/emoji_images.h"
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "data/rewards/rewards.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QTranslator>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {
FlirtdexApp* currentApp = nullptr;
} // namespace

FlirtdexApp::FlirtdexApp(QObject* parent)
    : QObject(parent)
{
    _accent = _theme.accent();
    // The filter sees the palette changes sent to the application object, which the mode "system"
    // follows.
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    QCoreApplication::installTranslator(&_translator);
    useToolkitLocale();
}

void FlirtdexApp::useToolkitLocale() const
{
    // What the toolkit formats itself (the dates and sizes in Qt's own file
    // dialog) follows the chosen language, never the system's locale: a
    // window shows one language, and its texts and layout stay the same on
    // every machine. The program formats its own figures without a locale.
    QLocale::setDefault(_language == u"it"_s ? QLocale(QLocale::Italian, QLocale::Italy)
                                              : QLocale(QLocale::German, QLocale::Germany));
}

FlirtdexApp::~FlirtdexApp()
{
    // Another instance may be registered by now, and that one must stay reachable.
    if (currentApp == this)
        currentApp = nullptr;
    QCoreApplication::removeTranslator(&_translator);
}

bool FlirtdexApp::eventFilter(QObject* watched, QEvent* event)
{
    // The system's light or dark setting reaches Qt 6.4 as a palette change.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange && _themeMode == u"system"_s)
        rebuildTheme();
    return QObject::eventFilter(watched, event);
}

void FlirtdexApp::setInstance(FlirtdexApp* app)
{
    currentApp = app;
}

FlirtdexApp* FlirtdexApp::instance()
{
    return currentApp;
}

QString FlirtdexApp::currentLanguage()
{
    return currentApp ? currentApp->_language : QStringLiteral("de");
}

FlirtdexApp* FlirtdexApp::create(QQmlEngine* engine, QJSEngine*)
{
    Q_ASSERT(currentApp);
    // Without this the engine would own the singleton and delete it, though C++ created it.
    QJSEngine::setObjectOwnership(currentApp, QJSEngine::CppOwnership);
    if (!currentApp->_engine)
        currentApp->setEngine(engine);
    return currentApp;
}

void FlirtdexApp::setEngine(QQmlEngine* engine)
{
    _engine = engine;
    installAccessiblePress();
    // The engine takes ownership of the provider; the check keeps a repeated call from replacing
    // it.
    if (engine && !engine->imageProvider(u"emoji"_s))
        engine->addImageProvider(u"emoji"_s, new EmojiImages);
}

void FlirtdexApp::setLanguage(const QString& code)
{
    const QString language = code == u"it"_s ? u"it"_s : u"de"_s;
    if (language == _language)
        return;
    _language = language;
    // The translator must know the new language before retranslate() evaluates the texts again.
    _translator.setAppLanguage(_language);
    useToolkitLocale();
    emit languageChanged();
    if (_engine)
        _engine->retranslate();
}

void FlirtdexApp::setAccent(QColor accent)
{
    // A running animation would overwrite this colour at its next step.
    if (_accentAnimation)
        _accentAnimation->stop();
    // _accent already holds the target during an animation, so a stop halfway leaves the theme on
    // a mixed colour; both must match before there is nothing to do.
    if (accent == _accent && accent == _theme.accent())
        return;
    _accent = accent;
    _theme.set(accent, _theme.dark());
    emit accentChanged();
}

void FlirtdexApp::animateAccent(QColor accent)
{
    if (accent == _accent)
        return;
    if (!_accentAnimation) {
        _accentAnimation = new QVariantAnimation(this);
        _accentAnimation->setDuration(450);
        _accentAnimation->setEasingCurve(QEasingCurve::InOutQuad);
        // Each step reads dark() anew, so a change of mode during the animation holds.
        connect(_accentAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { _theme.set(value.value<QColor>(), _theme.dark()); });
    }
    _accentAnimation->stop();
    // Starts from the colour the theme has now, so a change in mid-animation continues without a
    // jump.
    _accentAnimation->setStartValue(_theme.accent());
    _accentAnimation->setEndValue(accent);
    _accent = accent;
    emit accentChanged();
    _accentAnimation->start();
}

QString FlirtdexApp::themeModeFor(const QString& stored)
{
    if (stored == u"light"_s || stored == u"system"_s)
        return stored;
    return u"dark"_s;
}

void FlirtdexApp::setThemeMode(const QString& mode)
{
    const QString normalized = themeModeFor(mode);
    if (normalized == _themeMode)
        return;
    _themeMode = normalized;
    rebuildTheme();
    emit themeModeChanged();
}

bool FlirtdexApp::systemIsDark() const
{
    // Qt 6.4 has no colour-scheme hint yet; the platform palette tells the same.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void FlirtdexApp::rebuildTheme()
{
    const bool dark = _themeMode == u"light"_s ? false : _themeMode == u"system"_s ? systemIsDark() : true;
    // Takes the theme's colour instead of _accent, which would jump to the end of a running
    // animation.
    _theme.set(_theme.accent(), dark);
}

QString FlirtdexApp::name()
{
    return u"Kavalor Flirtdex"_s;
}

QString FlirtdexApp::title()
{
    return name() + u" · v"_s + version();
}

QString FlirtdexApp::version()
{
    return QString::fromLatin1(build::appVersion);
}

QString FlirtdexApp::versionLine()
{
    return u"Version "_s + version();
}

void FlirtdexApp::setAssetsFolder(const QString& folder)
{
    if (folder == _assetsFolder)
        return;
    _assetsFolder = folder;
    emit assetsFolderChanged();
}

QString FlirtdexApp::assetUrl(const QString& relativePath) const
{
    // An absolute path is kept as it is, without the assets folder.
    return QUrl::fromLocalFile(QDir(_assetsFolder).absoluteFilePath(relativePath)).toString();
}

FlirtdexApp::StoredLook FlirtdexApp::readStoredLook(StoreReader database)
{
    const auto* design = rewards::designById(database.setting(keys::equippedDesignId));
    // fromRgba keeps the alpha of the design's colour, which the QColor(QRgb) constructor drops.
    return {database.valueOf(config::appLanguage),
            QColor::fromRgba(design ? design->color : rewards::defaultAccent)};
}

void FlirtdexApp::applyStoredLook(const StoredLook& look)
{
    setLanguage(look.language);
    setAccent(look.accent);
}

} // namespace flirtdex
