/*
 * Decides which persons the list shows and in what order, and converts the filter to and from its
 * saved form. filteredAndSorted runs each row through PersonFilter::accepts, builds a small key
 * for each accepted row, sorts the keys and then collects the rows by their positions. The input
 * rows are only read and no state is shared apart from the constant list of sort modes, so the
 * page can run this on a worker with its own copies.
 */
#include "screens/people/person_filter.h"

#include "data/analyses/analysis_text.h"
#include "data/records/records.h"
#include "l10n/name_order.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// A missing score sorts below every rating.
double sortScore(const Row& person)
{
    const QVariant score = person.value(u"score");
    // -1 keeps an unrated person below one rated 0. accepts differs on purpose of its own: there a
    // missing score counts as 0 against the minimum.
    return isNullValue(score) ? -1.0 : score.toDouble();
}

int favoriteOf(const Row& person)
{
    const QVariant favorite = person.value(u"favorite");
    return isNullValue(favorite) ? 0 : favorite.toInt();
}

// What one row is compared by; built once per row, not once per comparison.
struct SortKey {
    // Index of the row in the input. Sorting moves only these keys, and the rows are fetched by
    // position once the order is fixed.
    qsizetype position = 0;
    QString text;  // creation time or last contact
    double score = 0;
    int favorite = 0;
    // The name in the language's order: a collator compares sort keys far
    // faster than the names themselves.
    std::optional<QCollatorSortKey> name{};
};

} // namespace

PersonFocus personFocusFromName(QStringView name)
{
    // The names are compared exactly, upper and lower case included. None is the answer for
    // anything else, which PeoplePageState::focusOn takes as a reason to change nothing.
    if (name == u"withoutLocation")
        return PersonFocus::WithoutLocation;
    if (name == u"withoutTimeline")
        return PersonFocus::WithoutTimeline;
    if (name == u"withoutStatus")
        return PersonFocus::WithoutStatus;
    if (name == u"ended")
        return PersonFocus::Ended;
    if (name == u"rated")
        return PersonFocus::Rated;
    return PersonFocus::None;
}

QString personFocusLabel(PersonFocus focus)
{
    switch (focus) {
    case PersonFocus::WithoutLocation:
        return u"Ohne Ort"_s;
    case PersonFocus::WithoutTimeline:
        return u"Ohne Timeline-Eintrag"_s;
    case PersonFocus::WithoutStatus:
        return u"Ohne Status"_s;
    case PersonFocus::Ended:
        return u"Kontakt beendet"_s;
    case PersonFocus::Rated:
        return u"Bewertet"_s;
    case PersonFocus::None:
        break;
    }
    return {};
}

bool PersonFilter::active() const
{
    // A status id counts as soon as it is present. A minimum of 0 is no condition, since it would
    // let unrated persons through as well.
    return statusId.has_value() || favoritesOnly || onlyWithLocation || minScore > 0 || focus != PersonFocus::None;
}

namespace {

// The same rules as the figures that count them (dashboard_figures).
bool inFocus(PersonFocus focus, const Row& person)
{
    switch (focus) {
    case PersonFocus::WithoutLocation:
        return isBlank(person.value(u"location"));
    case PersonFocus::WithoutTimeline:
        return isNullValue(person.value(u"last_contact"));
    case PersonFocus::WithoutStatus:
        return isBlank(person.value(u"status_name"));
    case PersonFocus::Ended:
        return person.value(u"contact_ended").toInt() == 1;
    case PersonFocus::Rated:
        return !isNullValue(person.value(u"score"));
    case PersonFocus::None:
        break;
    }
    // No focus lets every row pass, so accepts can call this without checking first.
    return true;
}

} // namespace

bool PersonFilter::accepts(const Row& person) const
{
    // All conditions must hold together; the first that fails rejects the row.
    if (statusId && person.value(u"status_id").toString() != *statusId)
        return false;
    if (favoritesOnly && favoriteOf(person) != 1)
        return false;
    if (onlyWithLocation && isBlank(person.value(u"location")))
        return false;
    if (!inFocus(focus, person))
        return false;
    const QVariant score = person.value(u"score");
    // An unrated person passes a minimum of 0 but not one of 0.5; a person rated exactly at the
    // minimum passes.
    return (isNullValue(score) ? 0.0 : score.toDouble()) >= minScore;
}

const QStringList& sortModeValues()
{
    // This order is also the order of the sort choices and the meaning of the sort index, so a
    // change here moves both.
    static const QStringList values{sortmodes::ranking.toString(), sortmodes::favorites.toString(),
                                    sortmodes::newest.toString(), sortmodes::name.toString(),
                                    sortmodes::unseen.toString()};
    return values;
}

QString sortModeLabel(QStringView mode)
{
    if (mode == sortmodes::favorites)
        return u"Favoriten zuerst"_s;
    if (mode == sortmodes::newest)
        return u"Zuletzt angelegt"_s;
    if (mode == sortmodes::name)
        return u"Name A–Z"_s;
    if (mode == sortmodes::unseen)
        return u"Länger nicht gesehen"_s;
    return u"Nach Bewertung"_s;
}

Rows filteredAndSorted(const Rows& persons, const PersonFilter& filter, QStringView sortMode, const QString& language)
{
    // A mode that is none of these four sorts by score, which is how "ranking" is handled.
    const bool byName = sortMode == sortmodes::name;
    const bool byNewest = sortMode == sortmodes::newest;
    const bool byFavorite = sortMode == sortmodes::favorites;
    const bool byUnseen = sortMode == sortmodes::unseen;

    const QCollator collator = l10n::nameCollator(language);
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(persons.size()));
    for (qsizetype i = 0; i < persons.size(); ++i) {
        const Row& person = persons.at(i);
        if (!filter.accepts(person))
            continue;
        // Only the fields the chosen mode compares are filled below; the others keep equal
        // defaults. An optional name avoids building collator keys for the other modes.
        SortKey key{i, {}, 0, 0, {}};
        if (byName)
            key.name = collator.sortKey(personLabel(person));
        else if (byNewest)
            key.text = person.value(u"created_at").toString();
        else if (byUnseen)
            key.text = person.value(u"last_contact").toString();
        else
            key.score = sortScore(person);
        if (byFavorite)
            key.favorite = favoriteOf(person);
        keys.push_back(std::move(key));
    }

    // Stable: rows that compare equal keep the store's order.
    if (byName) {
        std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            // Dereferencing is valid because in this mode the loop above gave every key a name.
            return a.name->compare(*b.name) < 0;
        });
    } else if (byNewest) {
        std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            // The sides are swapped to put the newest first; an empty creation time therefore ends
            // up last.
            return QStringView(b.text).compare(QStringView(a.text), Qt::CaseSensitive) < 0;
        });
    } else if (byUnseen) {
        // Timestamps compare as text; no entry at all comes last.
        std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            // Without this test an empty text would sort before every timestamp. Two empty ones go
            // on to the comparison below, which finds them equal, so neither comes before the
            // other.
            if (a.text.isEmpty() != b.text.isEmpty())
                return b.text.isEmpty();
            return QStringView(a.text).compare(QStringView(b.text), Qt::CaseSensitive) < 0;
        });
    } else if (byFavorite) {
        std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            // The score decides only within the same favorite value: an unrated favorite (1, -1)
            // comes before a person rated 9.5 who is none (0, 9.5).
            if (a.favorite != b.favorite)
                return a.favorite > b.favorite;
            return a.score > b.score;
        });
    } else {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey& a, const SortKey& b) { return a.score > b.score; });
    }

    Rows result;
    result.reserve(static_cast<qsizetype>(keys.size()));
    for (const SortKey& key : keys)
        result.append(persons.at(key.position));
    return result;
}

PersonFilter filterFromConfig(const SavedFilterConfig& config)
{
    // The slider offers 0 to 10; a stored value outside is held to that range.
    return {config.statusId, config.favoritesOnly, config.onlyWithLocation, std::clamp(config.minScore, 0.0, 10.0),
            PersonFocus::None};
}

// The focus is not carried over, and filterFromConfig sets it to None, so a saved filter returns
// with its status, switches, minimum and sort mode only.
SavedFilterConfig configFromFilter(const PersonFilter& filter, const QString& sortMode)
{
    SavedFilterConfig config;
    config.statusId = filter.statusId;
    config.favoritesOnly = filter.favoritesOnly;
    config.onlyWithLocation = filter.onlyWithLocation;
    config.minScore = filter.minScore;
    config.sortMode = sortMode;
    return config;
}

} // namespace flirtdex
