#pragma once

// The figures of the analysis pages as rows for RowListModel: one row per
// tile, quick-check item or list line, keyed by its position so a reload
// updates the rows in place.

#include "data/analyses/dashboard_figures.h"
#include "data/store/row.h"

#include <QStringList>

namespace flirtdex {

// Roles of tileRows: key, icon, value, caption.
[[nodiscard]] QStringList tileRoles();
[[nodiscard]] Rows tileRows(const QList<MetricTile>& tiles);

// Roles of quickCheckRows: key, icon, value, caption, warning.
[[nodiscard]] QStringList quickCheckRoles();
[[nodiscard]] Rows quickCheckRows(const QList<QuickCheck>& checks);

// Roles of lineRows: key, title, detail, trailing, progress.
[[nodiscard]] QStringList lineRoles();
[[nodiscard]] Rows lineRows(const QList<FigureLine>& lines);

} // namespace flirtdex
