#pragma once

#include "states/row_list_model.h"

#include <QColor>

namespace flirtdex {

// The goals list: the open goals in the order read (newest first), then,
// when at least one goal is reached, the heading "Ziel erreicht" and the
// reached goals in the same order.
//
// Roles besides the goal rows' columns:
// - heading: the row is the heading of the reached goals;
// - goalId; done (status "erreicht");
// - dotColor: the priority's colour (1 green, 3 orange, 4 red, anything
//   else blue);
// - detailParts: the second line in pieces translated one by one: the status
//   text, then " · " and the category, the person and the tags when present.
class GoalListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The goals page owns its list.")

public:
    explicit GoalListModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    // Splits the goal rows into open and reached ones, keeping their order.
    void setGoals(const Rows& goals);

    [[nodiscard]] static bool reached(const Row& goal);
    // "✓ Dieses Flirtdex-Ziel wurde erfolgreich erreicht" or
    // "◷ Dieses Flirtdex-Ziel ist noch in Arbeit".
    [[nodiscard]] static QString statusText(const Row& goal);
    [[nodiscard]] static QStringList detailPartsOf(const Row& goal);
    [[nodiscard]] static QColor priorityColor(const QVariant& priority);

private:
    int _ownRole = -1;
};

} // namespace flirtdex
