#pragma once

#include <QCollator>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace flirtdex::l10n {

// The order in which a language lists names: German or Italian collation
// ("Ärger" beside "Anna", "émile" beside "Emma"), letters compared without
// their case, digits as numbers. Any code other than "it" orders as German.
// A collator is not shared between threads: each caller takes its own.
[[nodiscard]] QCollator nameCollator(const QString& language);

// Sorts the items by the name nameOf gives each, in the language's order;
// items of equal names keep their order. Each name is turned into a sort key
// once, so thousands of items sort within a frame.
template <typename Item, typename NameOf>
void sortByName(QList<Item>& items, const QString& language, NameOf nameOf)
{
    const QCollator collator = nameCollator(language);
    QList<QPair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.append({collator.sortKey(nameOf(items.at(i))), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& key : std::as_const(keys))
        sorted.append(items.at(key.second));
    items = std::move(sorted);
}

// A text as the search compares it: case-folded and without accents, for all
// letters ("Émile" and "EMILE" both become "emile", "Ärger" becomes "arger").
// Thread-safe.
[[nodiscard]] QString foldedForSearch(QStringView text);

} // namespace flirtdex::l10n
