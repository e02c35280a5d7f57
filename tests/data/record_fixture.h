#pragma once

#include "data/rewards/rewards.h"
#include "support/world.h"

#include <QVariantMap>

#include <chrono>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace flirtdex::test {

// A new journal with helpers to add rows through the store's operations and to
// find them again by name.
class RecordTest : public ::testing::Test {
protected:
    [[nodiscard]] AppDatabase& db() { return world.db(); }

    // Saves a new person through savePerson and returns its id.
    QString addPerson(const QString& name, QVariantMap values = {});
    // Id of the stored row of that table whose column "name" (or "title") has
    // the value; fails the test when there is none.
    [[nodiscard]] QString idOf(const QString& table, const QString& name);
    // Id of the catalogue row of that table at a position.
    [[nodiscard]] QString idAt(const QString& table, int position);
    // Adds a tag row and returns its id.
    QString addTag(const QString& name);
    // The stored row of a table with that id.
    [[nodiscard]] Row rowOf(const QString& table, const QString& id);
    [[nodiscard]] qint64 earned() { return db().rewardSummary().earned; }
    void tick() { world.clock().advance(std::chrono::seconds(1)); }

    World world;
};

} // namespace flirtdex::test
