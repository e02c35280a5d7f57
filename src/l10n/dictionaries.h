#pragma once

#include <span>
#include <string_view>

// The two fixed dictionaries and the program's additions of the Italian translation. Every visible text is
// written in German and is its own key; both dictionaries compare keys
// exactly (case-sensitive, no trimming). The primary dictionary wins where a
// key is in both.
namespace flirtdex::l10n {

struct DictionaryEntry {
    std::u16string_view german;
    std::u16string_view italian;
};

// Menu, buttons, field labels, dialogs, start-up messages: 121 rows, in order.
[[nodiscard]] std::span<const DictionaryEntry> primaryDictionary();

// Names of the default data, the interview questions, the store items and
// further interface texts: 300 rows, in order.
[[nodiscard]] std::span<const DictionaryEntry> secondaryDictionary();

// Texts of the program's own beyond the two fixed dictionaries (controls the
// window has that the fixed lists do not name, such as the way back from a
// page opened on top). Consulted last.
[[nodiscard]] std::span<const DictionaryEntry> additionalDictionary();

} // namespace flirtdex::l10n
