/*
 * Opens the store and turns the outcome into a changed signal: success fills path, schema version
 * and _ready, failure fills _error. The handlers take this object as context, so they run on its
 * thread.
 */
#include "store_status.h"

#include "build_config.h"
#include "data/app_database.h"

#include <QFuture>

namespace flirtdex {

using namespace Qt::StringLiterals;

StoreStatus::StoreStatus(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

QString StoreStatus::title()
{
    return u"Kavalor Flirtdex · v"_s + QString::fromLatin1(build::appVersion);
}

void StoreStatus::start()
{
    _database.openAsync()
        .then(this,
              [this] {
                  _databasePath = _database.databasePath();
                  _schemaVersion = _database.databaseSchemaVersion();
                  _ready = true;
                  emit changed();
              })
        .onFailed(this, [this](const StoreError& failure) {
            _error = failure.message();
            emit changed();
        })
        .onFailed(this, [this] {
            // Takes exceptions other than StoreError; the typed handler must stay ahead, or this
            // one would catch those too.
            _error = u"Die Datenbank konnte nicht geöffnet werden."_s;
            emit changed();
        });
}

} // namespace flirtdex
