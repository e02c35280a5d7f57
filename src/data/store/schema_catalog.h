#pragma once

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

} // namespace flirtdex::schema
