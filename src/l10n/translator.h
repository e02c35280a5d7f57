#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>

namespace flirtdex::l10n {

// The program's translator: installed on the application, it answers every
// QCoreApplication::translate() call (and so every qsTr() of the views) with
// the Italian text while the language is "it", and with nothing otherwise, so
// the German text itself is shown. The German text is the only key: the
// context and disambiguation arguments are ignored. The few English texts of
// Qt's own file dialog are answered in both languages.
//
// Changing the language does not redraw anything by itself; whoever owns the
// views calls QQmlEngine::retranslate() on appLanguageChanged().
class Translator final : public QTranslator {
    Q_OBJECT

public:
    explicit Translator(QObject* parent = nullptr);

    // "it" switches to Italian, any other text to German. Emits
    // appLanguageChanged() when the value changes. GUI thread.
    void setAppLanguage(const QString& language);
    [[nodiscard]] QString appLanguage() const { return _language; }

    // Thread-safe; while the language is German only Qt's texts are looked up.
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                                    int n = -1) const override;
    // Always false: the translator has no file, yet it is never empty.
    [[nodiscard]] bool isEmpty() const override;

signals:
    void appLanguageChanged();

private:
    QString _language;
    std::atomic<bool> _italian{false};
};

} // namespace flirtdex::l10n
