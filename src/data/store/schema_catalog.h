#pragma once

#include "data/store/store_types.h"

#include <QString>
#include <QStringList>

#include <span>

namespace flirtdex::schema {

inline constexpr int currentVersion = 13;

struct Table {
    QString name;
    QStringList columns;  // in table order, as in the current schema
};

// The 24 tables of the current schema, in creation order. This list is the only
// source of table and column names that ever reach a statement's text.
[[nodiscard]] std::span<const Table> tables();

// The table of that name, or nullptr when the schema has none.
[[nodiscard]] const Table* findTable(const QString& name);

[[nodiscard]] bool hasColumn(const Table& table, const QString& column);

// What a change of rows of this table touches (the settings table: Settings;
// catalogue tables such as statuses and tags: Details).
[[nodiscard]] ChangeTopics topicOf(const Table& table);

} // namespace flirtdex::schema
