#pragma once

#include "states/row_list_model.h"

namespace flirtdex {

// The rating categories of the settings page, active or not, in stored order,
// plus what a row shows:
// - categoryId: the id (a role named "id" cannot be a delegate's property);
// - scaleText: "Skala " + min + "–" + max, each in its shortest form with at
//   least one decimal (0.0, 10.0, 2.5);
// - weightText: "Gewicht " + the weight with one decimal;
// - isActive: active is 1.
class CategoryListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page owns its list.")

public:
    explicit CategoryListModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    // A real number in its shortest form with at least one decimal.
    [[nodiscard]] static QString shortDecimal(double value);
    [[nodiscard]] static QString scaleTextOf(const Row& category);
    [[nodiscard]] static QString weightTextOf(const Row& category);

private:
    int _ownRole = -1;
};

} // namespace flirtdex
