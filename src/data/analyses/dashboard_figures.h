#pragma once

// The figures of the dashboard and the statistics page: pure functions of the
// store's counts and lists, so every number and text the pages show is
// computed (and tested) here; the pages only lay them out.

#include "data/store/clock.h"
#include "data/store/store_types.h"

#include <QList>
#include <QString>

namespace flirtdex {

// A named whole number, kept in the order it was produced.
struct NamedCount {
    QString key;
    qint64 value = 0;
};
using Counts = QList<NamedCount>;

// The value under the key, 0 when it is missing.
[[nodiscard]] qint64 countOf(const Counts& counts, QStringView key);

// The status line of a goal entry row.
[[nodiscard]] QString flirtdexStatusText(const Row& goal);

// A metric tile: icon, large value, caption. people: for a figure that
// counts persons, the filter of the people list that shows them ("*" for
// every person, "favorites", "ended", …; see PeoplePageState::focusOn);
// empty for other figures.
struct MetricTile {
    QString icon;
    QString value;
    QString caption;
    QString people{};
};

// A quick-check item; a warning shows its icon in the error colour. people
// as for MetricTile.
struct QuickCheck {
    QString icon;
    QString value;
    QString caption;
    bool warning = false;
    QString people{};
};

// One row of a list card: title, a line below it, a trailing value and, for
// goals, a bar filled to progress (0..1).
struct FigureLine {
    QString title;
    QString detail;
    QString trailing;
    double progress = 0;
};

// A list card: its lines, or the text shown when there are none.
struct FigureList {
    QList<FigureLine> lines;
    QString emptyText;
};

struct DashboardFigures {
    QString title;
    QString subtitle;
    QList<MetricTile> tiles;  // in privacy mode the values are "—" and nothing below is filled
    QList<QuickCheck> quickChecks;
    qint64 eventsThisMonth = 0;
    QString meanStars;   // one decimal, or "–"
    QString lastListed;  // label + " · " + date, or "Noch keine Person angelegt."
    FigureList topRanking;
    FigureList newestGoals;
    FigureList latestEvents;
};

// counts: the dashboard counts; persons: the persons query in ranking order;
// goals and events: all of them, newest first (eventFacts is enough); now:
// the current local time.
[[nodiscard]] DashboardFigures dashboardFigures(const Counts& counts, const Rows& persons, const Rows& goals,
                                                const Rows& events, TimePoint now, bool privacy);

// One line of the ranking distribution.
struct ScoreBar {
    QString label;
    double fill = 0;  // score / 10, limited to 0..1
    QString score;    // one decimal
};

struct StatusCount {
    QString name;
    qint64 count = 0;
    QString people{};  // in the status overview: the people list's filter, as for MetricTile
};

struct StatisticsFigures {
    bool empty = true;  // neither a person nor a timeline entry
    QList<MetricTile> tiles;
    QString meanScore;  // each with one decimal, or "–"
    QString meanStars;
    QString bestScore;
    QList<ScoreBar> distribution;  // the first 12 scored persons
    QString activeYears;     // "2023, 2024", or "–"
    QString mostEncounters;  // name + " (" + count + ")", or "–"
    QList<StatusCount> statusOverview;  // most frequent first
};

// persons: the persons query in ranking order; events: all entries, newest first.
[[nodiscard]] StatisticsFigures statisticsFigures(const Rows& persons, const Rows& events);

} // namespace flirtdex
