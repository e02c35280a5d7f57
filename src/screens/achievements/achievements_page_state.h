#pragma once

#include "states/background_page_state.h"
#include "states/row_list_model.h"
#include "data/analyses/achievement_levels.h"

#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The rows of the achievement board, one per level in board order. Roles:
// key, metric, title, description, icon, tint (the family colour), unlocked, progress (0..1),
// progressText (value + " / " + target).
[[nodiscard]] Rows achievementRows(const AchievementBoard& board);

// The achievements page: the header with the unlocked levels and one card
// per level of the 14 families. The metrics are counted on a worker on every
// change that can move one (nearly every change: backups, tags and custom
// fields count too).
class AchievementsPageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(flirtdex::RowListModel* levels READ levels CONSTANT)
    // unlocked + " / " + all levels.
    Q_PROPERTY(QString headline READ headline NOTIFY boardChanged)

public:
    explicit AchievementsPageState(QObject* parent = nullptr);
    explicit AchievementsPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] RowListModel* levels() const { return _levels; }
    [[nodiscard]] const QString& headline() const { return _headline; }

signals:
    void boardChanged();

protected:
    void startRead() override;

private:
    RowListModel* _levels;
    QString _headline;
};

} // namespace flirtdex
