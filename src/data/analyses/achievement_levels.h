#pragma once

// The achievement board: 14 families of levels over the metrics of
// AppDatabase::achievements. Levels are computed, never stored, and carry no
// points; a level whose metric falls again is locked again.

#include "data/analyses/dashboard_figures.h"

#include <QList>
#include <QString>

namespace flirtdex {

struct AchievementFamily {
    QString metric;  // key of the metric it counts
    QString title;
    QString action;  // "Profile anlegen": describes what raises the metric
    QString icon;
    quint32 color = 0;  // ARGB
    QList<qint64> targets;  // ascending
};

// The 14 families in board order (106 levels in all).
[[nodiscard]] const QList<AchievementFamily>& achievementFamilies();

// "Bronze" below 10, "Silber" to 49, "Gold" to 249, "Elite" to 999, then "Legendär".
[[nodiscard]] QString achievementLevelName(qint64 target);

struct AchievementLevel {
    QString metric;
    QString title;        // family title + " " + level name
    QString description;  // family action + ": " + target
    QString icon;
    quint32 color = 0;
    qint64 target = 0;
    qint64 value = 0;     // the metric's value, 0 when missing
    bool unlocked = false;  // value >= target
    double progress = 0;  // value / target, limited to 0..1
};

struct AchievementBoard {
    QList<AchievementLevel> levels;
    int unlocked = 0;

    // "unlocked / total" as the header shows it.
    [[nodiscard]] QString headline() const;
};

[[nodiscard]] AchievementBoard achievementBoard(const Counts& metrics);

} // namespace flirtdex
