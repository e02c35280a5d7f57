#pragma once

#include "controls/page_state.h"
#include "controls/row_list_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The tag dialog of the person page: every tag with a tick while it is
// assigned to the person. A tick is saved at once.
class TagDialogState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY personIdChanged)
    // Roles: tagId, name, assigned; tags in stored order.
    Q_PROPERTY(flirtdex::RowListModel* tags READ tags CONSTANT)

public:
    explicit TagDialogState(QObject* parent = nullptr);
    explicit TagDialogState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& personId() const { return _personId; }
    void setPersonId(const QString& id);
    [[nodiscard]] RowListModel* tags() { return &_tags; }

    Q_INVOKABLE void setAssigned(const QString& tagId, bool assigned);

signals:
    void personIdChanged();

protected:
    void load() override;

private:
    QString _personId;
    RowListModel _tags;
};

} // namespace flirtdex
