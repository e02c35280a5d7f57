#include "l10n/dictionaries.h"

namespace flirtdex::l10n {
namespace {

constexpr DictionaryEntry additional[] = {
    {u"Zurück", u"Indietro"},
};

} // namespace

std::span<const DictionaryEntry> additionalDictionary()
{
    return additional;
}

} // namespace flirtdex::l10n
