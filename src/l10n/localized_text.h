#pragma once

#include <QString>

#include <string_view>

// Showing a German text in the current language. German is the language the
// program is written in: its texts are shown as they are, without any lookup.
// Italian looks the text up in the interface dictionary, then in the content
// and the program dictionaries, and rewrites texts missing from both with a few fixed rules (two whole
// messages, achievement names and tiers inside composed texts, a list of
// prefixes). A text no rule covers stays German.
//
// All functions are thread-safe; the dictionaries become hash tables once, on
// the first Italian lookup.
namespace flirtdex::l10n {

using namespace Qt::StringLiterals;

inline const QString languageGerman = u"de"_s;
inline const QString languageItalian = u"it"_s;

// The text as `language` shows it: for anything but exactly "it" the text
// itself, untouched and not looked up.
[[nodiscard]] QString localizedText(const QString& text, const QString& language);

// The Italian text of a German text (dictionaries, then rules).
[[nodiscard]] QString italianText(const QString& text);

// The same for UTF-8 text, as QCoreApplication::translate() hands it over. A
// dictionary hit costs no conversion. Returns a null string when the text
// stays as it is, so the caller can fall back to its own copy.
[[nodiscard]] QString italianTextFromUtf8(std::string_view text);

// How many texts were looked up since start. Tests use it to prove that German
// texts never reach the dictionaries.
[[nodiscard]] quint64 lookupCount();

} // namespace flirtdex::l10n
