#pragma once

#include "states/page_state.h"
#include "states/row_list_model.h"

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

} // namespace flirtdex
