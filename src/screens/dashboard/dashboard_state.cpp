/*
 * Fills the dashboard's row lists and texts from one combined read of the store. startRead()
 * collects counts, figures and reminders into a DashboardRead, its second function copies them
 * into members, and show() turns those members into rows. Because the members outlive the read,
 * switching privacy only reruns show() and needs no new read. Dismissing a reminder goes the other
 * way: it changes the stored setting, and the rows follow with a later read.
 */
#include "screens/dashboard/dashboard_state.h"

#include "screens/dashboard/figure_rows.h"

#include "states/privacy.h"
#include "data/analyses/ranking_history.h"
#include "data/store/settings_keys.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Scores come from ratings and categories, the reminders from custom date
// fields (Details); the contact-ended mark follows a setting.
constexpr ChangeTopics dashboardTopics = ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals
                                         | ChangeTopic::Details | ChangeTopic::Ratings | ChangeTopic::Catalogue
                                         | ChangeTopic::Settings;

// Carries everything from the reading function to the receiving one in startRead(), so counts,
// figures and reminders are replaced together.
struct DashboardRead {
    Counts counts;
    DashboardFigures figures;
    QList<Reminder> reminders;
    bool remindersShown = true;
};

// These names must match the keys of the rows built in show(); "key" also identifies a row for the
// model.
QStringList reminderRoles()
{
    return {u"key"_s, u"personId"_s, u"name"_s, u"text"_s, u"value"_s, u"when"_s, u"whenValue"_s};
}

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
    , _reminders(new RowListModel(reminderRoles(), u"key"_s, this))
{
    // Must come after all six models are created, since show() writes to each of them.
    show();
}

void DashboardState::setPrivacy(bool on)
{
    // Setting the same value again neither signals nor rebuilds the lists.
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

void DashboardState::startRead()
{
    // Taken once and captured by value, so figures and reminders of one read are worked out for
    // the same moment.
    const TimePoint now = database().now();
    // The first function works only on its StoreReader and the captured time, without touching
    // members; the second one alone writes to this object.
    read(
        [now](StoreReader store) {
            DashboardRead result;
            result.counts = store.dashboard();
            // Read once and used twice, for the figures and for the reminders.
            const Rows persons = store.persons({}, true);
            result.figures = dashboardFigures(result.counts, persons, store.flirtdex(), store.eventFacts(), now, false);
            // The setting stores "hidden", hence the negation. When hidden, the reminders are not
            // computed and the list stays empty.
            result.remindersShown = !store.valueOf(config::remindersHidden);
            if (result.remindersShown) {
                ReminderSettings settings;
                settings.unseenDays = store.valueOf(config::reminderUnseenDays);
                // Before anything was dismissed there may be no stored value; an empty string is
                // parsed then.
                settings.dismissed = dismissedFromJson(store.setting(keys::remindersDismissed).value_or(QString()));
                result.reminders = flirtdex::reminders({persons, store.firstEncounters(), store.yearlyDateValues()}, settings,
                                             localDate(now));
            }
            return result;
        },
        [this](const DashboardRead& result) {
            _counts = result.counts;
            _figures = result.figures;
            _reminderList = result.reminders;
            _remindersShown = result.remindersShown;
            // Runs last, because show() reads the members assigned above.
            show();
        });
}

// Rebuilds every list from the members, without reading the store. It has to run after each change
// of those members or of _privacy.
void DashboardState::show()
{
    if (_privacy) {
        // Only the tiles, each "—"; the figures stay unread by the view.
        _tiles->setRows(tileRows(dashboardFigures(_counts, {}, {}, {}, {}, true).tiles));
        _quickChecks->clear();
        _topRanking->clear();
        _newestGoals->clear();
        _latestEvents->clear();
        // Only the rows go; _reminderList keeps its entries, so leaving privacy mode can show them
        // again at once.
        _reminders->clear();
    } else {
        _tiles->setRows(tileRows(_figures.tiles));
        _quickChecks->setRows(quickCheckRows(_figures.quickChecks));
        _topRanking->setRows(lineRows(_figures.topRanking.lines));
        _newestGoals->setRows(lineRows(_figures.newestGoals.lines));
        _latestEvents->setRows(lineRows(_figures.latestEvents.lines));
        Rows rows;
        for (const Reminder& reminder : std::as_const(_reminderList)) {
            rows.append(Row{{u"key"_s, reminder.key},
                            {u"personId"_s, reminder.personId},
                            {u"name"_s, Privacy::shownText(Privacy::Content::Name, reminder.personName, _privacy)},
                            {u"text"_s, reminder.text},
                            {u"value"_s, reminder.value},
                            {u"when"_s, reminder.when},
                            {u"whenValue"_s, reminder.whenValue}});
        }
        _reminders->setRows(rows);
    }
    // Sent in both modes and after all lists are filled, so a listener finds rows and texts that
    // belong together.
    emit figuresChanged();
}

// The plural keeps its "%1" unfilled; the number comes separately from reminderCountValue(). Three
// reminders give "%1 Erinnerungen" and "3", one gives "1 Erinnerung" and an empty value.
QString DashboardState::reminderCountText() const
{
    if (_reminderList.isEmpty())
        return u"Keine Erinnerungen."_s;
    return _reminderList.size() == 1 ? u"1 Erinnerung"_s : u"%1 Erinnerungen"_s;
}

QString DashboardState::reminderCountValue() const
{
    return _reminderList.size() > 1 ? QString::number(_reminderList.size()) : QString();
}

// Adds the key to the stored set and leaves _reminderList and the shown rows as they are; the
// reminder drops out when a later startRead() applies the set.
void DashboardState::dismissReminder(const QString& key)
{
    attempt([&] {
        // Starts from the stored set, so earlier dismissals are carried over when the whole value
        // is written back. Being a set, it holds a key dismissed twice only once.
        QSet<QString> dismissed =
            dismissedFromJson(database().setting(keys::remindersDismissed).value_or(QString()));
        dismissed.insert(key);
        database().setSetting(keys::remindersDismissed, dismissedToJson(dismissed, localDate(database().now())));
    });
}

} // namespace flirtdex
