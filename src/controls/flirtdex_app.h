#pragma once

#include "l10n/translator.h"
#include "controls/theme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QJSEngine;

namespace flirtdex {

class AppDatabase;
class StoreReader;

// The root application object: the program-wide language (appLanguage), accent
// colour (appAccent) and theme mode, and the theme built from them. QML reaches
// the one instance as the singleton FlirtdexApp; the program (or a test)
// creates it and registers it with setInstance before loading QML.
class FlirtdexApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged FINAL)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged FINAL)
    Q_PROPERTY(QString themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged FINAL)
    Q_PROPERTY(flirtdex::Theme* theme READ theme CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString version READ version CONSTANT FINAL)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT FINAL)
    Q_PROPERTY(QString assetsFolder READ assetsFolder NOTIFY assetsFolderChanged FINAL)

public:
    // Not default-constructible on purpose: QML must take the registered
    // instance through create(), never build a second one.
    explicit FlirtdexApp(QObject* parent);
    ~FlirtdexApp() override;

    static void setInstance(FlirtdexApp* app);
    [[nodiscard]] static FlirtdexApp* instance();
    static FlirtdexApp* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The engine whose texts follow the language: a change of language
    // retranslates it, so every qsTr binding is drawn again at once. The
    // engine gets the program's image providers here.
    void setEngine(QQmlEngine* engine);

    [[nodiscard]] const QString& language() const { return _language; }
    // The language of the registered instance, "de" while there is none (a
    // state class tested without the window). GUI thread.
    [[nodiscard]] static QString currentLanguage();
    // "it" for Italian; any other code shows German. The toolkit's default
    // locale follows (Italian or German, never the system's).
    void setLanguage(const QString& code);

    // The chosen accent; while a change is animated, the theme shows the
    // colours on the way to it.
    [[nodiscard]] QColor accent() const { return _accent; }
    void setAccent(QColor accent);
    // Changes the accent as setAccent does, with the theme's colours moving
    // to the new one over a short animation on the frame clock.
    Q_INVOKABLE void animateAccent(QColor accent);

    // "dark", "light" or "system". Nothing is stored.
    [[nodiscard]] const QString& themeMode() const { return _themeMode; }
    void setThemeMode(const QString& mode);
    // The theme mode for a stored "theme_mode" value: "light", "system", else "dark".
    [[nodiscard]] static QString themeModeFor(const QString& stored);

    [[nodiscard]] Theme* theme() { return &_theme; }
    // The folder of the program's pictures and fonts.
    [[nodiscard]] const QString& assetsFolder() const { return _assetsFolder; }
    void setAssetsFolder(const QString& folder);
    // A file URL of a picture in the assets folder ("emblems/moon_wolf.png").
    Q_INVOKABLE QString assetUrl(const QString& relativePath) const;
    [[nodiscard]] static QString title();
    // The program's name alone, "Kavalor Flirtdex".
    [[nodiscard]] static QString name();
    [[nodiscard]] static QString version();
    // The small line under the navigation: "Version 0.9.3".
    [[nodiscard]] static QString versionLine();

    // The stored language and the colour of the active design. Absent or
    // unknown values give "de" and the default accent.
    struct StoredLook {
        QString language;
        QColor accent;
    };
    // Reads them from the open store; only reads, so a worker may call it.
    [[nodiscard]] static StoredLook readStoredLook(StoreReader database);
    void applyStoredLook(const StoredLook& look);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void languageChanged();
    void accentChanged();
    void themeModeChanged();
    void assetsFolderChanged();

private:
    [[nodiscard]] bool systemIsDark() const;
    void useToolkitLocale() const;
    void rebuildTheme();

    QColor _accent;
    QVariantAnimation* _accentAnimation = nullptr;  // built on the first animated change
    QString _language = QStringLiteral("de");
    QString _themeMode = QStringLiteral("dark");
    QString _assetsFolder;
    Theme _theme;
    QPointer<QQmlEngine> _engine;
    l10n::Translator _translator;  // installed on the application while this object lives
};

} // namespace flirtdex
