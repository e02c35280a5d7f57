#pragma once

#include "states/row_list_model.h"
#include "screens/person_detail/person_tab_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The tag dialog of the person page: every tag with a tick while it is
// assigned to the person. A tick is saved at once.
class TagDialogState : public flirtdex::PersonTabState {
    Q_OBJECT
    QML_ELEMENT
    // Roles: tagId, name, assigned; tags in stored order.
    Q_PROPERTY(flirtdex::RowListModel* tags READ tags CONSTANT)

public:
    explicit TagDialogState(QObject* parent = nullptr);
    explicit TagDialogState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] RowListModel* tags() { return &_tags; }

    Q_INVOKABLE void setAssigned(const QString& tagId, bool assigned);

protected:
    void load() override;

private:
    RowListModel _tags;
};

} // namespace flirtdex
