#pragma once

#include <QString>

// Every key the program stores in the table `settings`. Flags hold "true" or
// "false" and count as set only when the value is exactly "true".
namespace flirtdex::keys {

using namespace Qt::StringLiterals;

inline const QString appLanguage = u"app_language"_s;
inline const QString themeMode = u"theme_mode"_s;
inline const QString onboardingComplete = u"onboarding_complete"_s;
inline const QString createdAt = u"created_at"_s;
inline const QString negativeEventsEnabled = u"negative_events_enabled"_s;
inline const QString personalInsidersEnabled = u"personal_insiders_enabled"_s;
inline const QString automaticBackups = u"automatic_backups"_s;
inline const QString updatePopupsDisabled = u"update_popups_disabled"_s;
inline const QString skippedUpdateId = u"skipped_update_id"_s;
inline const QString pinHash = u"pin_hash"_s;
inline const QString pinSalt = u"pin_salt"_s;
// The automatic lock: minutes without input ("0" off; absent: 15), and
// whether minimising or the system's screen lock locks (absent: off, on).
inline const QString lockIdleMinutes = u"lock_idle_minutes"_s;
inline const QString lockOnMinimize = u"lock_on_minimize"_s;
inline const QString lockOnScreenLock = u"lock_on_screen_lock"_s;
inline const QString flirtdexProgressMigrationDone = u"flirtdex_progress_migration_084_done"_s;
inline const QString equippedEmblemId = u"equipped_emblem_id"_s;
inline const QString equippedDesignId = u"equipped_design_id"_s;
inline const QString bodyCountLevelSeen = u"body_count_level_seen"_s;
inline const QString rewardsLegacyBackfill = u"rewards_legacy_backfill_v1"_s;
inline const QString storeCheatEnabled = u"store_cheat_enabled"_s;
inline const QString storeCheatSnapshot = u"store_cheat_snapshot"_s;
inline const QString storeCheatEmblem = u"store_cheat_emblem"_s;
inline const QString storeCheatDesign = u"store_cheat_design"_s;
// Present only between a restore's commit and the end of its media swap
// (src/data/backup/media_swap.h): it tells a later opening that the swap
// must be finished.
inline const QString mediaSwapToken = u"media_swap_token"_s;

// The dashboard's reminders: "true" hides the card; the days after which a
// favourite not seen is named (a whole number, 0 for never, 30 when
// missing); the reminders dismissed for this time (a JSON array of their
// keys); and the ids of the custom date fields that come back every year (a
// JSON array).
inline const QString remindersHidden = u"reminders_hidden"_s;
inline const QString reminderUnseenDays = u"reminder_unseen_days"_s;
inline const QString remindersDismissed = u"reminders_dismissed"_s;
inline const QString yearlyCustomFields = u"yearly_custom_fields"_s;

inline const QString flagTrue = u"true"_s;
inline const QString flagFalse = u"false"_s;

} // namespace flirtdex::keys
