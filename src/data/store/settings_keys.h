#pragma once

#include <QString>

// The keys the program keeps in the table `settings` for itself: marks,
// secrets and saved state. The settings the user chooses are described with
// their types in data/store/setting.h. Flags hold "true" or "false" and count
// as set only when the value is exactly "true".
namespace flirtdex::keys {

using namespace Qt::StringLiterals;

inline const QString onboardingComplete = u"onboarding_complete"_s;
inline const QString createdAt = u"created_at"_s;
inline const QString skippedUpdateId = u"skipped_update_id"_s;
inline const QString pinHash = u"pin_hash"_s;
inline const QString pinSalt = u"pin_salt"_s;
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

// The dashboard's reminders dismissed for this time (a JSON array of their
// keys), and the ids of the custom date fields that come back every year (a
// JSON array).
inline const QString remindersDismissed = u"reminders_dismissed"_s;
inline const QString yearlyCustomFields = u"yearly_custom_fields"_s;

inline const QString flagTrue = u"true"_s;
inline const QString flagFalse = u"false"_s;

} // namespace flirtdex::keys
