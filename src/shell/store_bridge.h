#pragma once

#include "data/store_types.h"

#include <QFuture>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QColor>

#include <optional>

namespace flirtdex {

class AppDatabase;

// Store operations the window calls, gathered in one place.
namespace bridge {
void setStoreCheat(AppDatabase& database, bool on);
void savePerson(AppDatabase& database, const QVariantMap& values);
[[nodiscard]] Rows legacyFlirtdexProgress(AppDatabase& database);
void migrateLegacyFlirtdexProgress(AppDatabase& database, const QSet<QString>& selectedIds);
} // namespace bridge

} // namespace flirtdex

namespace flirtdex::bridge {
struct BodyCountLevel {
    int level = 1;
    int threshold = 0;
    QString title;
    QString emoji;
    QString text;
    QRgb color = 0;
};
// The ten levels in order of their thresholds.
[[nodiscard]] const QList<BodyCountLevel>& bodyCountLevels();
// Persons not in the trash.
[[nodiscard]] int personCount(AppDatabase& database);
// The reward balance: earned points minus the prices of the owned items.
[[nodiscard]] int rewardBalance(AppDatabase& database);
// The picture of an emblem of the catalogue, empty for an unknown id.
[[nodiscard]] QString emblemAsset(const QString& id);
// The colour of a design of the catalogue, none for an unknown id.
[[nodiscard]] std::optional<QRgb> designColor(const QString& id);
} // namespace flirtdex::bridge
