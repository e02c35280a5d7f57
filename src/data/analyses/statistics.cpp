// The figures of the statistics page, from the persons in ranking order and
// all timeline entries. Missing scores and stars are left out of the means.
#include "data/analyses/analysis_text.h"
#include "data/analyses/dashboard_figures.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Limits the bars to the first scored persons in ranking order. The mean and the number of rated
// persons still cover every score.
constexpr qsizetype distributionLength = 12;

// Counts by name in the order the names are first met; the largest count
// first, equal counts keep that order.
QList<StatusCount> countedByName(const QStringList& names)
{
    // indexOf remembers where a name stands in counts, and these positions hold only until the
    // sort, so all counting has to be finished before it. The names B, A, A, B, C give B 2, A 2, C
    // 1: B stays ahead of A because it was met first.
    QList<StatusCount> counts;
    QHash<QString, qsizetype> indexOf;
    for (const QString& name : names) {
        const auto found = indexOf.constFind(name);
        if (found == indexOf.cend()) {
            indexOf.insert(name, counts.size());
            counts.append({name, 1});
        } else {
            ++counts[*found].count;
        }
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const StatusCount& a, const StatusCount& b) { return a.count > b.count; });
    return counts;
}

} // namespace

StatisticsFigures statisticsFigures(const Rows& persons, const Rows& events)
{
    StatisticsFigures figures;
    figures.empty = persons.isEmpty() && events.isEmpty();

    QList<double> scores;
    qint64 favorites = 0, ended = 0;
    QStringList statusNames;
    QHash<QString, QString> statusIds;  // name to the id of a status of that name
    for (const Row& person : persons) {
        const QVariant score = person.value(u"score"_s);
        if (!isNullValue(score)) {
            scores.append(score.toDouble());
            // The bar length is the score divided by 10 and held between 0 and 1, while the label
            // shows the score itself: 7.5 fills 0.75 of the bar, and a score above 10 would fill
            // it completely and still be printed as it is.
            if (figures.distribution.size() < distributionLength)
                figures.distribution.append(
                    {personLabel(person), std::clamp(score.toDouble() / 10, 0.0, 1.0), oneDecimal(score.toDouble())});
        }
        // The comparison gives 0 or 1 and is added directly; a NULL value reads as 0 and does not
        // count.
        favorites += person.value(u"favorite"_s).toLongLong() == 1;
        ended += person.value(u"contact_ended"_s).toLongLong() == 1;
        const QVariant status = person.value(u"status_name"_s);
        // The name is trimmed in the same way here and as the key of statusIds, otherwise the
        // lookup at the end would miss. Statuses with the same trimmed name become one entry,
        // which carries the id from the last such person.
        statusNames << (isBlank(status) ? u"Ohne Status"_s : status.toString().trimmed());
        if (!isBlank(status))
            statusIds.insert(status.toString().trimmed(), person.value(u"status_id"_s).toString());
    }
    figures.tiles = {
        {u"people_alt_outlined"_s, QString::number(persons.size()), u"Profile"_s, u"*"_s},
        {u"grade_outlined"_s, QString::number(scores.size()), u"Bewertet"_s, u"rated"_s},
        {u"star_outline"_s, QString::number(favorites), u"Favoriten"_s, u"favorites"_s},
        {u"timeline_outlined"_s, QString::number(events.size()), u"Begegnungen"_s, {}},
        {u"block_flipped"_s, QString::number(ended), u"Kontakt beendet"_s, u"ended"_s},
    };
    figures.meanScore = oneDecimalOrDash(meanOf(scores));
    // Takes the first row instead of searching for a maximum, so it depends on the persons
    // arriving in ranking order. If that row has no score, a dash is shown.
    const QVariant best = persons.isEmpty() ? QVariant() : persons.first().value(u"score"_s);
    figures.bestScore = isNullValue(best) ? u"–"_s : oneDecimal(best.toDouble());

    QList<double> stars;
    // Serves as a sorted set: each year is held once and keys() returns them in ascending order.
    // The bool value is not read.
    QMap<int, bool> years;
    QStringList names;
    for (const Row& event : events) {
        if (!isNullValue(event.value(u"rating"_s)))
            stars.append(event.value(u"rating"_s).toDouble());
        // An entry with an unreadable date adds no year but still counts as an encounter for its
        // person below.
        if (const auto date = readableDate(event.value(u"happened_at"_s)))
            years.insert(date->year(), true);
        names << event.value(u"person_name"_s).toString();
    }
    figures.meanStars = oneDecimalOrDash(meanOf(stars));
    QStringList yearTexts;
    for (const int year : years.keys())
        yearTexts << QString::number(year);
    figures.activeYears = yearTexts.isEmpty() ? u"–"_s : yearTexts.join(u", "_s);
    // Counting goes by name and not by id, so persons with the same name are added together. On a
    // tie the name met first in the entries is shown.
    const QList<StatusCount> encounters = countedByName(names);
    figures.mostEncounters = encounters.isEmpty() ? u"–"_s
                                                  : encounters.first().name + u" ("_s
                                                        + QString::number(encounters.first().count) + u')';
    figures.statusOverview = countedByName(statusNames);
    for (StatusCount& status : figures.statusOverview) {
        // Persons without a status were counted under a name that did not add an id to the map, so
        // that entry falls through to "withoutStatus"; a status with id 3 gives "status:3".
        const auto id = statusIds.constFind(status.name);
        status.people = id != statusIds.cend() ? u"status:"_s + *id : u"withoutStatus"_s;
    }
    return figures;
}

} // namespace flirtdex
