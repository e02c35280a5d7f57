#pragma once

// Removing rows of the catalogues and adding tags by name, for the settings
// and list screens. Kept apart from app_database.h so the few screens that
// need them include only this.

#include <QString>

namespace flirtdex {

class AppDatabase;

// Deletes the row "id=?" of "statuses", "event_types", "flirtdex_categories",
// "rating_categories" or "tags" (any other name throws StoreError). The
// database's own rules apply: a category's ratings and a tag's links go with
// it; a status, event type or goal category still in use is refused. Returns
// true and raises the change counter when a row was deleted; false, with
// nothing changed and no change raised, when it was refused or absent.
bool deleteCatalogueRow(AppDatabase& database, const QString& table, const QString& id);

// Inserts a tag named name whose identifier is the current time of the store's
// clock in microseconds since 1970 as decimal text, then raises the change
// counter. Returns false and changes nothing when a tag of that name exists
// (tag names are unique).
bool addTag(AppDatabase& database, const QString& name);

} // namespace flirtdex
