#pragma once

#include "states/privacy.h"
#include "states/background_page_state.h"
#include "states/row_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The statistics page: tiles, means, the ranking distribution, the activity
// over the last twelve months and the status overview, all from the persons
// in ranking order and the timeline entries, read and computed on a worker.
// Reloads on changes of persons, ratings and categories, timeline and settings.
class StatisticsPageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    // Neither a person nor a timeline entry: the empty view.
    Q_PROPERTY(bool empty READ empty NOTIFY figuresChanged)
    // Roles: key, icon, value, caption.
    Q_PROPERTY(flirtdex::RowListModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(QString meanScore READ meanScore NOTIFY figuresChanged)
    Q_PROPERTY(QString meanStars READ meanStars NOTIFY figuresChanged)
    Q_PROPERTY(QString bestScore READ bestScore NOTIFY figuresChanged)
    // Roles: key, label, fill (score / 10), score. The first 12 scored persons.
    Q_PROPERTY(flirtdex::RowListModel* distribution READ distribution CONSTANT)
    Q_PROPERTY(QString activeYears READ activeYears NOTIFY figuresChanged)
    Q_PROPERTY(QString mostEncounters READ mostEncounters NOTIFY figuresChanged)
    // Roles: key, label ("MM/YY"), count, fill (count / peak). Oldest month first.
    Q_PROPERTY(flirtdex::RowListModel* months READ months CONSTANT)
    Q_PROPERTY(QString monthsPeak READ monthsPeak NOTIFY figuresChanged)
    Q_PROPERTY(QString monthsSummary READ monthsSummary NOTIFY figuresChanged)
    // No entry in any of the months: the chart shows a sentence instead of
    // an axis from 0 to 0.
    Q_PROPERTY(bool monthsEmpty READ monthsEmpty NOTIFY figuresChanged)
    // Roles: key, name, count. Most frequent first.
    Q_PROPERTY(flirtdex::RowListModel* statusOverview READ statusOverview CONSTANT)

public:
    explicit StatisticsPageState(QObject* parent = nullptr);
    explicit StatisticsPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] bool empty() const { return !busy() && _empty; }
    [[nodiscard]] RowListModel* tiles() const { return _tiles; }
    [[nodiscard]] const QString& meanScore() const { return _meanScore; }
    [[nodiscard]] const QString& meanStars() const { return _meanStars; }
    [[nodiscard]] const QString& bestScore() const { return _bestScore; }
    [[nodiscard]] RowListModel* distribution() const { return _distribution; }
    [[nodiscard]] const QString& activeYears() const { return _activeYears; }
    // The name is hidden in privacy mode; the count stays.
    [[nodiscard]] QString mostEncounters() const;
    [[nodiscard]] RowListModel* months() const { return _months; }
    [[nodiscard]] const QString& monthsPeak() const { return _monthsPeak; }
    [[nodiscard]] const QString& monthsSummary() const { return _monthsSummary; }
    [[nodiscard]] bool monthsEmpty() const { return _monthsPeak == u"0"; }
    [[nodiscard]] RowListModel* statusOverview() const { return _statusOverview; }

signals:
    void figuresChanged();

protected:
    void startRead() override;

private:
    struct Read;
    void show(const Read& result);

    bool _empty = true;
    QString _meanScore, _meanStars, _bestScore, _activeYears, _mostEncounters, _monthsPeak, _monthsSummary;
    RowListModel* _tiles;
    RowListModel* _distribution;
    RowListModel* _months;
    RowListModel* _statusOverview;
};

} // namespace flirtdex
