#pragma once

#include "states/background_page_state.h"
#include "states/row_list_model.h"
#include "data/analyses/dashboard_figures.h"
#include "data/analyses/reminders.h"

#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The dashboard, the start page: four metric tiles, the reminders, the quick
// check, the activity card, the top ranking, the newest goals and the latest
// timeline entries. In privacy mode the tiles read "—", the reminders only
// their count, every list is empty and the page shows nothing else, so no
// private value reaches the view.
//
// The counts and the persons, goals and timeline lists are read on a worker
// and turned into figures there; the GUI thread only applies them. Reloads
// on changes of persons, ratings, timeline, goals and settings.
class DashboardState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool privacy READ privacy WRITE setPrivacy NOTIFY privacyChanged)
    Q_PROPERTY(QString title READ title NOTIFY privacyChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY privacyChanged)
    Q_PROPERTY(flirtdex::RowListModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(flirtdex::RowListModel* quickChecks READ quickChecks CONSTANT)
    Q_PROPERTY(flirtdex::RowListModel* topRanking READ topRanking CONSTANT)
    Q_PROPERTY(flirtdex::RowListModel* newestGoals READ newestGoals CONSTANT)
    Q_PROPERTY(flirtdex::RowListModel* latestEvents READ latestEvents CONSTANT)
    Q_PROPERTY(QString eventsThisMonth READ eventsThisMonth NOTIFY figuresChanged)
    Q_PROPERTY(QString meanStars READ meanStars NOTIFY figuresChanged)
    Q_PROPERTY(QString lastListed READ lastListed NOTIFY figuresChanged)
    Q_PROPERTY(QString topRankingEmpty READ topRankingEmpty NOTIFY figuresChanged)
    Q_PROPERTY(QString newestGoalsEmpty READ newestGoalsEmpty NOTIFY figuresChanged)
    Q_PROPERTY(QString latestEventsEmpty READ latestEventsEmpty NOTIFY figuresChanged)
    // The card "Erinnerungen": shown unless a setting hides it; its rows
    // (key, personId, name, text, value, when, whenValue: texts with "%1"
    // and "%2" that the view fills), none in privacy mode; and its count
    // line ("1 Erinnerung", "%1 Erinnerungen", "Keine Erinnerungen.").
    Q_PROPERTY(bool remindersShown READ remindersShown NOTIFY figuresChanged)
    Q_PROPERTY(flirtdex::RowListModel* reminders READ reminders CONSTANT)
    Q_PROPERTY(QString reminderCountText READ reminderCountText NOTIFY figuresChanged)
    Q_PROPERTY(QString reminderCountValue READ reminderCountValue NOTIFY figuresChanged)

public:
    explicit DashboardState(QObject* parent = nullptr);
    explicit DashboardState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] bool privacy() const { return _privacy; }
    void setPrivacy(bool on);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] RowListModel* tiles() const { return _tiles; }
    [[nodiscard]] RowListModel* quickChecks() const { return _quickChecks; }
    [[nodiscard]] RowListModel* topRanking() const { return _topRanking; }
    [[nodiscard]] RowListModel* newestGoals() const { return _newestGoals; }
    [[nodiscard]] RowListModel* latestEvents() const { return _latestEvents; }
    [[nodiscard]] QString eventsThisMonth() const;
    [[nodiscard]] QString meanStars() const { return _privacy ? QString() : _figures.meanStars; }
    [[nodiscard]] QString lastListed() const { return _privacy ? QString() : _figures.lastListed; }
    [[nodiscard]] QString topRankingEmpty() const { return _privacy ? QString() : _figures.topRanking.emptyText; }
    [[nodiscard]] QString newestGoalsEmpty() const { return _privacy ? QString() : _figures.newestGoals.emptyText; }
    [[nodiscard]] QString latestEventsEmpty() const { return _privacy ? QString() : _figures.latestEvents.emptyText; }
    [[nodiscard]] bool remindersShown() const { return _remindersShown; }
    [[nodiscard]] RowListModel* reminders() const { return _reminders; }
    [[nodiscard]] QString reminderCountText() const;
    [[nodiscard]] QString reminderCountValue() const;
    // Hides the reminder until its next occurrence (stored, so it stays
    // hidden after a restart).
    Q_INVOKABLE void dismissReminder(const QString& key);

signals:
    void privacyChanged();
    void figuresChanged();

protected:
    void startRead() override;

private:
    // Fills the models from the figures, or with the privacy view.
    void show();

    bool _privacy = false;
    Counts _counts;
    DashboardFigures _figures;
    QList<Reminder> _reminderList;
    bool _remindersShown = false;
    RowListModel* _tiles;
    RowListModel* _quickChecks;
    RowListModel* _topRanking;
    RowListModel* _newestGoals;
    RowListModel* _latestEvents;
    RowListModel* _reminders;
};

} // namespace flirtdex
