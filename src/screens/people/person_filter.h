#pragma once

#include "data/store/row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace flirtdex {

struct SavedFilterConfig;

// What a figure of the dashboard or the statistics page stands for, when it
// opens the people list: only the persons it counted.
enum class PersonFocus {
    None,
    WithoutLocation,  // no location, or a blank one
    WithoutTimeline,  // no timeline entry at all
    WithoutStatus,    // no status, or one that is gone
    Ended,            // the contact has ended (while negative events are on)
    Rated,            // a score in an active category
};

// The focus by the name a view passes ("withoutLocation", "withoutTimeline",
// "withoutStatus", "ended", "rated"); None for anything else.
[[nodiscard]] PersonFocus personFocusFromName(QStringView name);
// The German label of a focus, empty for None.
[[nodiscard]] QString personFocusLabel(PersonFocus focus);

// The four filter values of the people list, and the focus a figure opened
// it with. The sort order is kept apart: it never makes a filter active. The
// focus is not part of a saved filter.
struct PersonFilter {
    std::optional<QString> statusId{};  // only persons with this status
    bool favoritesOnly = false;
    bool onlyWithLocation = false;
    double minScore = 0;  // 0 to 10; persons without a score count as 0
    PersonFocus focus = PersonFocus::None;

    // True when any value narrows the list.
    [[nodiscard]] bool active() const;
    // Whether the person row passes every value, tested in the order above.
    // A status id that no longer exists matches no person.
    [[nodiscard]] bool accepts(const Row& person) const;

    friend bool operator==(const PersonFilter&, const PersonFilter&) = default;
};

// The sort orders of the people list by their stored values.
namespace sortmodes {
inline constexpr QStringView ranking = u"ranking";
inline constexpr QStringView favorites = u"favorites";
inline constexpr QStringView newest = u"newest";
inline constexpr QStringView name = u"name";
inline constexpr QStringView unseen = u"unseen";
} // namespace sortmodes

// The five stored values, in the order the sort choice lists them.
[[nodiscard]] const QStringList& sortModeValues();
// The German label of a sort value; an unknown value is labelled as "ranking".
[[nodiscard]] QString sortModeLabel(QStringView mode);

// The rows that pass the filter, ordered by the sort mode:
// - "name": the person label in the order of the language ("de" or "it"),
//   without regard to case, so "Ärger" stands beside "Anna" and not after
//   "Zoe" (a person without a name sorts as "Ohne Namen");
// - "newest": created_at descending, a missing value as the empty text;
// - "favorites": favourites first, each group by score descending;
// - "unseen": the oldest last contact (newest timeline entry) first, persons
//   without any entry last;
// - anything else, "ranking" included: score descending.
// In both score orders a missing score counts as -1, so unrated persons come
// last. Ties keep the order the rows came in (the store gives newest change
// first).
[[nodiscard]] Rows filteredAndSorted(const Rows& persons, const PersonFilter& filter, QStringView sortMode,
                                     const QString& language = QStringLiteral("de"));

// A saved filter's settings as the page's filter and sort mode, and back.
[[nodiscard]] PersonFilter filterFromConfig(const SavedFilterConfig& config);
[[nodiscard]] SavedFilterConfig configFromFilter(const PersonFilter& filter, const QString& sortMode);

} // namespace flirtdex
