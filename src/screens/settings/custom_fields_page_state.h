#pragma once

#include "states/page_state.h"
#include "states/row_list_model.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The active custom person fields by position; adds a field by name and type.
class CustomFieldsPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(flirtdex::RowListModel* fields READ fields CONSTANT)
    // "Text", "Zahl", "Datum", "Ja/Nein".
    Q_PROPERTY(QStringList types READ types CONSTANT)
    // The type whose fields can come back every year as a reminder: "Datum".
    Q_PROPERTY(QString yearlyType READ yearlyType CONSTANT)

public:
    explicit CustomFieldsPageState(QObject* parent = nullptr);
    explicit CustomFieldsPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] RowListModel* fields() const { return _fields; }
    [[nodiscard]] static QStringList types();

    [[nodiscard]] static QString yearlyType() { return QStringLiteral("Datum"); }

    // Adds a field with the trimmed name and one of the four types (anything
    // else adds nothing, as does a blank name); a date field marked yearly
    // is a reminder on the dashboard every year. True when added.
    Q_INVOKABLE bool add(const QString& name, const QString& type, bool yearly = false);
    // Marks a date field as coming back every year, or not.
    Q_INVOKABLE void setYearly(const QString& fieldId, bool yearly);

protected:
    void load() override;

private:
    RowListModel* _fields;
};

} // namespace flirtdex
