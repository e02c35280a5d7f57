#pragma once

#include "states/row_list_model.h"
#include "screens/person_detail/person_tab_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The ratings tab: one slider per active rating category, in position order.
// Every step a slider reaches is saved at once, in the order reached.
class RatingsTabState : public flirtdex::PersonTabState {
    Q_OBJECT
    QML_ELEMENT
    // Roles: categoryId, name, maximum (the slider's end), steps (its whole steps),
    // position (the stored value clamped into 0 … maximum, 0 when unrated).
    Q_PROPERTY(flirtdex::RowListModel* categories READ categories CONSTANT)

public:
    explicit RatingsTabState(QObject* parent = nullptr);
    explicit RatingsTabState(AppDatabase& database, QObject* parent = nullptr);

    // The slider of a category whose largest value is max_value: it runs from 0
    // to max_value in whole-unit steps. A maximum that is not a positive whole
    // number still gets a usable slider: its whole part as the step count, at
    // least 1, and the end at 1 when the maximum is not positive.
    struct Scale {
        double maximum;
        int steps;
    };
    [[nodiscard]] static Scale scaleFor(const QVariant& maxValue);

    [[nodiscard]] RowListModel* categories() { return &_categories; }

    // Stores the slider's value for the category.
    Q_INVOKABLE void save(const QString& categoryId, double value);

protected:
    void load() override;

private:
    RowListModel _categories;
};

} // namespace flirtdex
