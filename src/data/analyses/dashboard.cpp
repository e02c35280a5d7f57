// The dashboard: its four counts from the store and the figures of the start
// page built from them and from the persons, goals and timeline lists.
#include "data/analyses/analysis_queries.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/analyses/ranking_history.h"
#include "data/analyses/dashboard_figures.h"
#include "data/store/sqlite_wrap.h"

#include <QDateTime>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Builds the start page in two steps: the store delivers a few keyed counts, and dashboardFigures
// combines them with the persons, goals and timeline lists into finished texts. The tiles come
// from the counts, everything after them from the lists. In privacy mode the function returns
// right after the tiles, whose values are replaced by this dash, so no personal content reaches
// the result. The lists must arrive already sorted, since the short lists simply take their first
// entries.
const QString privacyValue = u"—"_s;
constexpr qsizetype shortListLength = 3;

bool contactEnded(const Row& row)
{
    return row.value(u"contact_ended"_s).toLongLong() == 1;
}

// A warning needs a value above 0, so a check that finds nobody is shown without the error colour.
QuickCheck quickCheck(const QString& icon, qint64 value, const QString& caption, bool warns, const QString& people)
{
    return {icon, QString::number(value), caption, warns && value > 0, people};
}

} // namespace

// The first entry with the key wins.
qint64 countOf(const Counts& counts, QStringView key)
{
    for (const NamedCount& count : counts) {
        if (count.key == key)
            return count.value;
    }
    return 0;
}

QString flirtdexStatusText(const Row& goal)
{
    return goal.value(u"status"_s).toString() == u"erreicht"_s ? u"✓ Dieses Flirtdex-Ziel wurde erfolgreich erreicht"_s
                                                             : u"◷ Dieses Flirtdex-Ziel ist noch in Arbeit"_s;
}

Counts AppDatabase::dashboard()
{
    sqlite3* handle = db();
    Counts counts;
    // Each count is a query of its own. The temporary UTF-8 text lives until the end of the
    // statement, long enough for the call that reads it.
    for (const queries::CountQuery& query : queries::dashboardCounts())
        counts.append({query.key, sql::scalarInt(handle, query.sql.toUtf8().constData())});
    return counts;
}

DashboardFigures dashboardFigures(const Counts& counts, const Rows& persons, const Rows& goals, const Rows& events,
                                  TimePoint now, bool privacy)
{
    DashboardFigures figures;
    figures.title = privacy ? u"Willkommen"_s : u"Dein Überblick"_s;
    figures.subtitle = privacy ? u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s
                               : u"Gedächtnis war gestern. Datenbank ist heute."_s;
    // The keys passed here must match those of dashboardCounts; an unknown one would show as 0.
    const auto tile = [&](const QString& icon, QStringView key, const QString& caption, const QString& people) {
        figures.tiles.append({icon, privacy ? privacyValue : QString::number(countOf(counts, key)), caption, people});
    };
    tile(u"people"_s, u"persons", u"Personen"_s, u"*"_s);
    tile(u"timeline"_s, u"events", u"Begegnungen"_s, {});
    tile(u"star"_s, u"favorites", u"Favoriten"_s, u"favorites"_s);
    tile(u"flag"_s, u"goals", u"Ziele erreicht"_s, {});
    // Everything below stays at its defaults: empty lists and texts, and 0 events this month.
    if (privacy)
        return figures;

    // Collected once, so the loop over the persons needs one lookup each instead of a search
    // through all events.
    QSet<QString> withEntries;
    for (const Row& event : events)
        withEntries.insert(event.value(u"person_id"_s).toString());
    qint64 scored = 0, withoutPlace = 0, withoutTimeline = 0, withoutStatus = 0, ended = 0;
    for (const Row& person : persons) {
        // Each condition adds 0 or 1. A score of 0 counts as rated; only NULL does not.
        scored += !isNullValue(person.value(u"score"_s));
        withoutPlace += isBlank(person.value(u"location"_s));
        withoutTimeline += !withEntries.contains(person.value(u"id"_s).toString());
        withoutStatus += isBlank(person.value(u"status_name"_s));
        ended += contactEnded(person);
    }
    const qint64 openGoals = std::count_if(goals.begin(), goals.end(), [](const Row& goal) {
        return goal.value(u"status"_s).toString().toLower() != u"erreicht"_s;
    });
    // The first check is built by hand because its value is a pair, such as "3 / 8", and it never
    // warns. These four are shown even at 0, unlike the two that follow.
    figures.quickChecks = {
        {u"grade_outlined"_s, QString::number(scored) + u" / "_s + QString::number(persons.size()),
         u"Profile bewertet"_s, false, u"rated"_s},
        quickCheck(u"location_off_outlined"_s, withoutPlace, u"ohne Ort"_s, true, u"withoutLocation"_s),
        quickCheck(u"flag_outlined"_s, openGoals, u"offene Ziele"_s, false, {}),
        quickCheck(u"event_busy_outlined"_s, withoutTimeline, u"ohne Timeline"_s, true, u"withoutTimeline"_s),
    };
    if (withoutStatus > 0)
        figures.quickChecks.append(
            quickCheck(u"help_outline"_s, withoutStatus, u"ohne Status"_s, true, u"withoutStatus"_s));
    if (ended > 0)
        figures.quickChecks.append(quickCheck(u"block_flipped"_s, ended, u"Kontakt beendet"_s, true, u"ended"_s));

    const QDate today = localDate(now);
    QList<double> stars;
    for (const Row& event : events) {
        const auto date = readableDate(event.value(u"happened_at"_s));
        // The year is compared too, so the same month of an earlier year does not count. An event
        // whose date cannot be read adds nothing.
        figures.eventsThisMonth += date && date->year() == today.year() && date->month() == today.month();
        // Entries without a rating stay out of the mean: 5, 3 and NULL give "4.0".
        if (!isNullValue(event.value(u"rating"_s)))
            stars.append(event.value(u"rating"_s).toDouble());
    }
    figures.meanStars = oneDecimalOrDash(meanOf(stars));

    const Row* newest = nullptr;
    // The persons come in ranking order, so the newest has to be searched for. The timestamps are
    // compared as text, which matches time order only while they share one format with the year
    // first. On a tie the earlier person in the list stays.
    for (const Row& person : persons) {
        if (!newest || person.value(u"created_at"_s).toString() > newest->value(u"created_at"_s).toString())
            newest = &person;
    }
    figures.lastListed = newest ? personLabel(*newest) + u" · "_s
                                      + datePart(newest->value(u"created_at"_s).toString())
                                : u"Noch keine Person angelegt."_s;

    // Takes the first three scored persons in ranking order. Unscored ones are skipped without
    // using up a place, and persons whose contact has ended are still listed, with a note.
    for (const Row& person : persons) {
        if (figures.topRanking.lines.size() == shortListLength)
            break;
        if (isNullValue(person.value(u"score"_s)))
            continue;
        figures.topRanking.lines.append({personLabel(person),
                                         contactEnded(person) ? u"⛔ Kontakt beendet · nicht mehr relevant"_s : QString(),
                                         oneDecimal(person.value(u"score"_s).toDouble()), 0});
    }
    if (figures.topRanking.lines.isEmpty())
        figures.topRanking.emptyText = u"Noch keine Bewertungen vorhanden."_s;

    // mid returns fewer entries when the list is shorter. Progress 50 fills half the bar; a NULL
    // reads as 0 and leaves it empty.
    for (const Row& goal : goals.mid(0, shortListLength))
        figures.newestGoals.lines.append({goal.value(u"title"_s).toString(), flirtdexStatusText(goal), QString(),
                                          std::clamp(goal.value(u"progress"_s).toDouble() / 100, 0.0, 1.0)});
    if (goals.isEmpty())
        figures.newestGoals.emptyText = u"Noch keine Ziele angelegt."_s;

    // Relies on the events coming newest first; the note about an ended contact is read from the
    // event row itself.
    for (const Row& event : events.mid(0, shortListLength))
        figures.latestEvents.lines.append(
            {event.value(u"title"_s).toString(),
             (contactEnded(event) ? u"⛔ Kontakt beendet · "_s : QString()) + event.value(u"person_name"_s).toString()
                 + u" · "_s + datePart(event.value(u"happened_at"_s).toString()),
             QString(), 0});
    if (events.isEmpty())
        figures.latestEvents.emptyText = u"Noch keine Timeline-Einträge."_s;
    return figures;
}

} // namespace flirtdex
