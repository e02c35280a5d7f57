#pragma once

#include "controls/page_state.h"
#include "controls/row_list_model.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The list of one catalogue table ("statuses", "event_types", "tags" or
// "flirtdex_categories") in table order: add a row by name, delete a row at
// once. A row still in use is refused by the database and stays, silently.
class ConfigListPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString table READ table WRITE setTable NOTIFY tableChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY tableChanged)
    // The add dialog's title, one sentence per table ("Tags hinzufügen").
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY tableChanged)
    Q_PROPERTY(flirtdex::RowListModel* rows READ rows CONSTANT)

public:
    explicit ConfigListPageState(QObject* parent = nullptr);
    explicit ConfigListPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& table() const { return _table; }
    void setTable(const QString& table);
    [[nodiscard]] const QString& title() const { return _title; }
    void setTitle(const QString& title);
    [[nodiscard]] QString addTitle() const;
    [[nodiscard]] RowListModel* rows() const { return _rows; }

    // Appends a row named by the trimmed name: a tag with a time identifier,
    // else a catalogue row placed last. Blank names and tag names that exist
    // add nothing. True when added.
    Q_INVOKABLE bool add(const QString& name);
    // Deletes the row; true when it went, false when the database kept it.
    Q_INVOKABLE bool remove(const QString& id);

signals:
    void tableChanged();

protected:
    void load() override;

private:
    QString _table;
    QString _title;
    RowListModel* _rows;
};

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
