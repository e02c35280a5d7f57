// The body count: active persons, counted without building their rows, so the
// title bar can read it on every change of the counter.
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex {

qint64 AppDatabase::activePersonCount()
{
    return sql::scalarInt(db(), "SELECT count(*) FROM persons WHERE deleted_at IS NULL");
}

} // namespace flirtdex
