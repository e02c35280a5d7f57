#include "l10n/translator.h"

#include "l10n/localized_text.h"

#include <cstring>

namespace flirtdex::l10n {

namespace {

// Qt's own Quick file dialog, shown where the platform has no dialog of its
// own, speaks English; these are the texts of it that are not the program's.
struct QtText {
    const char* english;
    const char16_t* german;
    const char16_t* italian;
};
constexpr QtText qtTexts[] = {
    {"File name", u"Dateiname", u"Nome file"},
};

} // namespace

Translator::Translator(QObject* parent) : QTranslator(parent), _language(languageGerman) {}

void Translator::setAppLanguage(const QString& language)
{
    if (language == _language)
        return;
    _language = language;
    _italian.store(language == languageItalian, std::memory_order_relaxed);
    emit appLanguageChanged();
}

QString Translator::translate(const char* /*context*/, const char* sourceText, const char* /*disambiguation*/,
                              int /*n*/) const
{
    if (sourceText == nullptr)
        return {};
    const bool italian = _italian.load(std::memory_order_relaxed);
    for (const QtText& text : qtTexts) {
        if (std::strcmp(sourceText, text.english) == 0)
            return QString::fromUtf16(italian ? text.italian : text.german);
    }
    if (!italian)
        return {};
    return italianTextFromUtf8(sourceText);
}

bool Translator::isEmpty() const
{
    return false;
}

} // namespace flirtdex::l10n
