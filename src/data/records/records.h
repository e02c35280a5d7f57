#pragma once

// Small argument records of the record operations of AppDatabase (persons,
// timeline and goals, profile details).

#include "data/store/clock.h"
#include "data/store/store_types.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace flirtdex {

// The fields the person detail screen edits at once. Absent texts are stored
// as NULL.
struct PersonProfile {
    std::optional<QString> name{};
    std::optional<QString> location{};
    std::optional<QString> notes{};
    std::optional<QString> statusId{};
    bool contactEnded = false;
};

// A new timeline event.
struct EventDraft {
    QString personId;
    std::optional<QString> typeId{};
    QString title;
    std::optional<QString> description{};
    TimePoint happenedAt;
    std::optional<int> rating{};  // stars 1 to 5
    QStringList tagIds{};
};

// The editable fields of an existing event; person, creation time and tags stay.
struct EventChange {
    QString title;
    std::optional<QString> description{};
    std::optional<QString> typeId{};
    TimePoint happenedAt;
    std::optional<int> rating{};
};

// A new goal entry.
struct GoalDraft {
    QString title;
    std::optional<QString> description{};
    std::optional<QString> categoryId{};
    std::optional<QString> personId{};
    int priority = 2;
    QStringList tagIds{};
};

// An edited goal entry as the goals screen saves it.
struct GoalEdit {
    QString title;
    std::optional<QString> description{};
    std::optional<QString> categoryId{};
    std::optional<QString> personId{};
    int priority = 2;
    bool done = false;  // reached: status "erreicht", progress 100, completed now
    QStringList tagIds{}; // replaces every tag link of the entry
};

// A deleted record as it was, so that undo can put it back: the row itself
// first, then the rows that went with it (its tag links), each table's rows
// with every column; and the activity row the deletion wrote, whose points
// undo takes back. Empty when nothing was deleted.
struct DeletedRecord {
    struct TableRows {
        QString table;
        Rows rows;
    };
    QList<TableRows> tables;
    std::optional<QString> activityId{};
    ChangeTopics topics{};

    [[nodiscard]] bool isEmpty() const { return tables.isEmpty() || tables.first().rows.isEmpty(); }
};

// The settings of a saved filter of the people list, stored as a JSON object.
struct SavedFilterConfig {
    std::optional<QString> statusId{};
    bool favoritesOnly = false;
    bool onlyWithLocation = false;
    double minScore = 0;
    QString sortMode = QStringLiteral("ranking");  // "ranking", "name", "newest" or "favorites"

    // JSON object with the keys statusId, favoritesOnly, onlyWithLocation,
    // minScore and sortMode, in this order.
    [[nodiscard]] QString toJson() const;
    // Reads a stored object; a missing or mistyped key keeps its default.
    [[nodiscard]] static SavedFilterConfig fromJson(const QString& text);
};

} // namespace flirtdex
