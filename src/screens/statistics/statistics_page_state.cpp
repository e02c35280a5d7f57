/*
 * Fills the statistics page from one background read. The worker loads persons and timeline
 * entries and computes the figures and the monthly activity; show() copies the results into plain
 * members and four list models, then emits figuresChanged once for the properties that are not
 * models.
 */
#include "screens/statistics/statistics_page_state.h"

#include "data/analyses/dashboard_figures.h"
#include "data/analyses/ranking_history.h"
#include "screens/dashboard/figure_rows.h"
#include "screens/statistics/activity_months.h"

#include <QDateTime>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Scores come from ratings and categories (Details); the contact-ended mark
// and status names follow settings and catalogues.
constexpr ChangeTopics statisticsTopics =
    ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Details | ChangeTopic::Ratings
    | ChangeTopic::Catalogue | ChangeTopic::Settings;

} // namespace

struct StatisticsPageState::Read {
    StatisticsFigures figures;
    ActivityMonths months;
};

StatisticsPageState::StatisticsPageState(QObject* parent)
    : StatisticsPageState(AppDatabase::instance(), parent)
{
}

StatisticsPageState::StatisticsPageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(statisticsTopics, parent, &database)
    , _tiles(new RowListModel(tileRoles(), u"key"_s, this))
    , _distribution(new RowListModel({u"key"_s, u"label"_s, u"fill"_s, u"score"_s}, u"key"_s, this))
    , _months(new RowListModel({u"key"_s, u"label"_s, u"count"_s, u"fill"_s}, u"key"_s, this))
    , _statusOverview(new RowListModel({u"key"_s, u"name"_s, u"count"_s, u"people"_s}, u"key"_s, this))
{
    // The labels of the distribution are persons' names, so the model hides them in privacy mode.
    // The signal connected below is for mostEncounters, which masks its text in the getter.
    _distribution->setPrivateRoles({{u"label"_s, Privacy::Content::Name}});
    connect(Privacy::instance(), &Privacy::changed, this, &StatisticsPageState::figuresChanged);
}

void StatisticsPageState::startRead()
{
    // The date is taken from the database's clock before the worker starts and captured by value,
    // so the series of months ends with the month in which the read began.
    const QDate today = localDate(database().now());
    read(
        [today](StoreReader store) {
            // Loaded once and used for both results, so the figures and the months count the same
            // entries.
            const Rows events = store.eventFacts();
            return Read{statisticsFigures(store.persons({}, true), events), activityMonths(events, today)};
        },
        [this](const Read& done) { show(done); });
}

void StatisticsPageState::show(const Read& result)
{
    const StatisticsFigures& figures = result.figures;
    _empty = figures.empty;
    _tiles->setRows(tileRows(figures.tiles));
    _meanScore = figures.meanScore;
    _meanStars = figures.meanStars;
    _bestScore = figures.bestScore;
    _activeYears = figures.activeYears;
    _mostEncounters = figures.mostEncounters;

    Rows distribution;
    // The position serves as the key because two persons may share a label: the first bar has key
    // "0", the second "1".
    for (qsizetype i = 0; i < figures.distribution.size(); ++i) {
        const ScoreBar& bar = figures.distribution[i];
        distribution.append(Row{{u"key"_s, QString::number(i)}, {u"label"_s, bar.label}, {u"fill"_s, bar.fill},
                                {u"score"_s, bar.score}});
    }
    _distribution->setRows(distribution);

    // The "MM/YY" label can be the key, since it does not repeat within twelve consecutive months.
    Rows months;
    for (const MonthBar& bar : result.months.bars)
        months.append(Row{{u"key"_s, bar.label}, {u"label"_s, bar.label}, {u"count"_s, bar.count},
                          {u"fill"_s, bar.fill}});
    _months->setRows(months);
    // monthsEmpty compares this text with "0", so it must stay a plain number without unit or
    // grouping.
    _monthsPeak = QString::number(result.months.peak);
    _monthsSummary = result.months.summary;

    Rows statuses;
    for (const StatusCount& status : figures.statusOverview)
        statuses.append(Row{{u"key"_s, status.name}, {u"name"_s, status.name}, {u"count"_s, status.count},
                            {u"people"_s, status.people}});
    _statusOverview->setRows(statuses);
    emit figuresChanged();
}

// Expects a name followed by its count in brackets. The last " (" is searched because a name may
// contain brackets itself: in "X (Y) (5)" it is found at 5, so " (5)" is kept and what precedes it
// is replaced by the placeholder. Text without " (" is returned unchanged, as before the first
// read.
QString StatisticsPageState::mostEncounters() const
{
    const qsizetype count = _mostEncounters.lastIndexOf(u" ("_s);
    if (!Privacy::instance()->on() || count < 0)
        return _mostEncounters;
    return Privacy::entry + _mostEncounters.mid(count);
}

} // namespace flirtdex
