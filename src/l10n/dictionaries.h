#pragma once

#include <span>
#include <string_view>

// The dictionaries of the Italian translation: the interface's fixed texts,
// the names of the content the program brings, and the program's own further
// texts. Every visible text is written in German and is its own key; the
// dictionaries compare keys exactly (case-sensitive, no trimming). The
// interface dictionary wins where a key is in more than one.
namespace flirtdex::l10n {

struct DictionaryEntry {
    std::u16string_view german;
    std::u16string_view italian;
};

// Menu, buttons, field labels, dialogs, start-up messages: 121 rows, in order.
[[nodiscard]] std::span<const DictionaryEntry> interfaceDictionary();

// Names of the default data, the interview questions, the store items and
// further interface texts: 300 rows, in order.
[[nodiscard]] std::span<const DictionaryEntry> contentDictionary();

// Texts of the program's own beyond the two fixed dictionaries (controls the
// window has that the fixed lists do not name, such as the way back from a
// page opened on top). Consulted last.
[[nodiscard]] std::span<const DictionaryEntry> programDictionary();

} // namespace flirtdex::l10n
