#pragma once

#include "controls/page_state.h"
#include "controls/row_list_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The overview's custom fields card: one editor per active person field, in
// position order, each with the person's stored value.
class CustomFieldsState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY personIdChanged)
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

    [[nodiscard]] const QString& personId() const { return _personId; }
    void setPersonId(const QString& id);
    [[nodiscard]] RowListModel* fields() { return &_fields; }

    // Stores the text exactly as given (not trimmed, not checked).
    Q_INVOKABLE void save(const QString& fieldId, const QString& value);
    // The switch of a yes/no field: stores "true" or "false".
    Q_INVOKABLE void saveSwitch(const QString& fieldId, bool on);

signals:
    void personIdChanged();

protected:
    void load() override;

private:
    QString _personId;
    RowListModel _fields;
};

} // namespace flirtdex
