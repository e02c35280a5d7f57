#pragma once

// The rules of the timeline page, apart from any view: which events a filter
// lets through, their order, the year groups and the texts of an event card.

#include "data/store/row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace flirtdex::timeline {

// The filters of the timeline page. Both dates are days at 00:00 local time:
// an event later on the "to" day is outside the range.
struct Filter {
    QString personId;  // empty: every person
    bool rated = false;  // "Ab 1 ★": only events with a rating of at least 1
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    friend bool operator==(const Filter&, const Filter&) = default;

    // Whether an event row passes. A row whose happened_at cannot be read
    // passes only while neither date is set.
    [[nodiscard]] bool passes(const Row& event) const;
};

// The rows that pass, in the order read (newest first), or by rating
// (highest first, none counting 0) keeping that order among equal ratings.
[[nodiscard]] Rows arrange(const Rows& events, const Filter& filter, bool byRating);

// The year of an event: the first four characters of happened_at.
[[nodiscard]] QString yearOf(const Row& event);

// The local moment of a stored date-time, or nothing when it cannot be read.
[[nodiscard]] std::optional<QDateTime> readMoment(const QVariant& happenedAt);

// "JAN" to "DEZ" for months 1 to 12; empty otherwise.
[[nodiscard]] QString monthAbbreviation(int month);

// The description as a card shows it: trimmed; longer than 160 characters,
// its first 160 and " …". A cut never separates the halves of a character
// outside the basic plane: such a character is left out whole.
[[nodiscard]] QString shortDescription(const QVariant& description);

// The pieces of tag_names split at ",", trimmed, blank ones left out.
[[nodiscard]] QStringList tagPieces(const QVariant& tagNames);

// The person as the card names them: "⛔ " before the name of an ended contact.
[[nodiscard]] QString personText(const Row& event);
// The type name, or "Ereignis" without a type.
[[nodiscard]] QString typeText(const Row& event);
// rating + " / 5", or empty when unrated.
[[nodiscard]] QString ratingText(const Row& event);
[[nodiscard]] bool contactEnded(const Row& event);

} // namespace flirtdex::timeline
