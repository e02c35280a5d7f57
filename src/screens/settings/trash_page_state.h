#pragma once

#include "states/page_state.h"
#include "states/row_list_model.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The persons in the trash, most recently deleted first, with their label and
// "Gelöscht: " + the deletion date (roles title and deletedText).
class TrashPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(flirtdex::RowListModel* persons READ persons CONSTANT)

public:
    explicit TrashPageState(QObject* parent = nullptr);
    explicit TrashPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] RowListModel* persons() const { return _persons; }

    // Takes the person out of the trash, without asking.
    Q_INVOKABLE void restore(const QString& personId);
    // Deletes the person for good (the page asks first).
    Q_INVOKABLE void purge(const QString& personId);

protected:
    void load() override;

private:
    template <typename Change>
    void change(Change run);

    RowListModel* _persons;
};

} // namespace flirtdex
