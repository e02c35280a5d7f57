/*
 * Builds the lock settings from the struct's defaults, replacing each with its stored text where
 * present and acceptable.
 */
#include "core/lock_settings.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"

#include <algorithm>

namespace flirtdex {

bool LockSettings::isIdleChoice(int minutes)
{
    return std::ranges::find(idleChoices, minutes) != idleChoices.end();
}

LockSettings LockSettings::read(AppDatabase& database)
{
    LockSettings settings;
    if (const std::optional<QString> minutes = database.setting(keys::lockIdleMinutes)) {
        bool number = false;
        const int value = minutes->toInt(&number);
        // Unreadable text converts to 0, itself a choice meaning off, so number must be checked
        // too; "7" keeps 15.
        if (number && isIdleChoice(value))
            settings.idleMinutes = value;
    }
    if (const std::optional<QString> minimize = database.setting(keys::lockOnMinimize))
        settings.onMinimize = *minimize == keys::flagTrue;
    // Unlike onMinimize, unrecognised text here leaves the lock on.
    if (const std::optional<QString> screen = database.setting(keys::lockOnScreenLock))
        settings.onScreenLock = *screen != keys::flagFalse;
    return settings;
}

} // namespace flirtdex
