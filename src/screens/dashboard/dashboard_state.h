#pragma once

#include "controls/background_page_state.h"
#include "controls/row_list_model.h"
#include "data/analyses/dashboard_figures.h"

#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The dashboard, the start page: four metric tiles, the quick check, the
// activity card, the top ranking, the newest goals and the latest timeline
// entries. In privacy mode the tiles read "—", every list is empty and the
// page shows nothing else, so no private value reaches the view.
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
    RowListModel* _tiles;
    RowListModel* _quickChecks;
    RowListModel* _topRanking;
    RowListModel* _newestGoals;
    RowListModel* _latestEvents;
};

} // namespace flirtdex
