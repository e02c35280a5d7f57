/*
 * Reads the dashboard's data in the background, keeps the result in _counts and _figures, and lets
 * show() copy it into the list models. The stored figures are the unmasked ones; hiding happens on
 * the way out, in show() and in the getters. Switching privacy therefore needs no new read, but a
 * new getter for a private value has to check _privacy itself.
 */
#include "screens/dashboard/dashboard_state.h"

#include "screens/dashboard/figure_rows.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Scores come from ratings and categories (Details); the contact-ended mark
// follows a setting.
constexpr ChangeTopics dashboardTopics = ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals
                                         | ChangeTopic::Details | ChangeTopic::Settings;

// Carries both results of one read back together. The counts are kept beside the figures because
// show() builds the privacy tiles from them.
struct DashboardRead {
    Counts counts;
    DashboardFigures figures;
};

} // namespace

DashboardState::DashboardState(QObject* parent)
    : DashboardState(AppDatabase::instance(), parent)
{
}

DashboardState::DashboardState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(dashboardTopics, parent, &database)
    , _tiles(new RowListModel(tileRoles(), u"key"_s, this))
    , _quickChecks(new RowListModel(quickCheckRoles(), u"key"_s, this))
    , _topRanking(new RowListModel(lineRoles(), u"key"_s, this))
    , _newestGoals(new RowListModel(lineRoles(), u"key"_s, this))
    , _latestEvents(new RowListModel(lineRoles(), u"key"_s, this))
{
    // Fills the models from default-constructed figures, so the tiles do not have to wait for the
    // first read.
    show();
}

// The flag changes before the signals, since the getters read it. show() then emits
// figuresChanged, which makes the view fetch the masked or unmasked texts again.
void DashboardState::setPrivacy(bool on)
{
    if (on == _privacy)
        return;
    _privacy = on;
    emit privacyChanged();
    show();
}

QString DashboardState::title() const
{
    return _privacy ? u"Willkommen"_s : u"Dein Überblick"_s;
}

QString DashboardState::subtitle() const
{
    return _privacy ? u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s
                    : u"Gedächtnis war gestern. Datenbank ist heute."_s;
}

QString DashboardState::eventsThisMonth() const
{
    return _privacy ? QString() : QString::number(_figures.eventsThisMonth);
}

// The first function captures only the time, taken beforehand, and works on the store it is
// handed, so it touches no member of the page. Members are written only in the second one.
void DashboardState::startRead()
{
    const TimePoint now = database().now();
    read(
        [now](AppDatabase& store) {
            DashboardRead result;
            result.counts = store.dashboard();
            result.figures = dashboardFigures(result.counts, store.persons({}, true), store.flirtdex(),
                                              store.events(), now, false);
            return result;
        },
        [this](const DashboardRead& result) {
            _counts = result.counts;
            _figures = result.figures;
            show();
        });
}

void DashboardState::show()
{
    if (_privacy) {
        // Only the tiles, each "—"; the figures stay unread by the view.
        _tiles->setRows(tileRows(dashboardFigures(_counts, {}, {}, {}, {}, true).tiles));
        // Cleared explicitly, as rows set before privacy was switched on would otherwise remain in
        // the models.
        _quickChecks->clear();
        _topRanking->clear();
        _newestGoals->clear();
        _latestEvents->clear();
    } else {
        _tiles->setRows(tileRows(_figures.tiles));
        _quickChecks->setRows(quickCheckRows(_figures.quickChecks));
        _topRanking->setRows(lineRows(_figures.topRanking.lines));
        _newestGoals->setRows(lineRows(_figures.newestGoals.lines));
        _latestEvents->setRows(lineRows(_figures.latestEvents.lines));
    }
    emit figuresChanged();
}

} // namespace flirtdex
