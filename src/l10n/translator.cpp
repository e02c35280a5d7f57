/*
 * Answers Qt's translation requests from one atomic flag, which setAppLanguage() derives from the
 * language text, so translate() leaves that text alone.
 */
#include "l10n/translator.h"

#include "l10n/localized_text.h"

namespace flirtdex::l10n {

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
    if (sourceText == nullptr || !_italian.load(std::memory_order_relaxed))
        return {};
    // A null result, as for a text that stays German, makes Qt show the source text.
    return italianTextFromUtf8(sourceText);
}

bool Translator::isEmpty() const
{
    return false;
}

} // namespace flirtdex::l10n
