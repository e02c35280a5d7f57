#pragma once

#include "states/row_list_model.h"
#include "screens/person_detail/person_tab_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The overview's custom fields card: one editor per active person field, in
// position order, each with the person's stored value.
class CustomFieldsState : public flirtdex::PersonTabState {
    Q_OBJECT
    QML_ELEMENT
    // Roles: fieldId, name, field_type, value (the stored text, "" when none),
    // editor ("switch" for "Ja/Nein", else "text"), checked (the switch's
    // state) and inputHints (the keyboard kind of a text editor).
    Q_PROPERTY(flirtdex::RowListModel* fields READ fields CONSTANT)

public:
    explicit CustomFieldsState(QObject* parent = nullptr);
    explicit CustomFieldsState(AppDatabase& database, QObject* parent = nullptr);

    // Qt::InputMethodHints of a text editor for the field type: numbers for
    // "Zahl", date and time for "Datum", plain text otherwise.
    [[nodiscard]] static int inputHints(const QString& fieldType);

    [[nodiscard]] RowListModel* fields() { return &_fields; }

    // Stores the text exactly as given (not trimmed, not checked); a text
    // equal to the stored value (no value reads as "") stores nothing, so
    // leaving a field untouched changes nothing.
    Q_INVOKABLE void save(const QString& fieldId, const QString& value);
    // The switch of a yes/no field: stores "true" or "false".
    Q_INVOKABLE void saveSwitch(const QString& fieldId, bool on);

protected:
    void load() override;

private:
    RowListModel _fields;
};

} // namespace flirtdex
