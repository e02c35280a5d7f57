#pragma once

#include "data/store/store_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The settings the user chooses, each described once: its key in the table
// `settings`, its type, the value it has while nothing readable is stored,
// and the change topic a write of it moves. The store reads and writes them
// by their description (AppDatabase::valueOf, AppDatabase::store), the settings
// page builds its rows from them, and every reader asks the store through
// the same description, so a new setting is one line here.
namespace flirtdex {

// A switch, stored as "true" or "false". Exactly "true" is on, exactly
// "false" off; anything else, and no value, is the fallback.
struct FlagSetting {
    QString key{};
    bool fallback = false;
    ChangeTopic topic = ChangeTopic::Settings;

    [[nodiscard]] bool parse(const std::optional<QString>& stored) const;
    [[nodiscard]] static QString text(bool on);
};

// A whole number in its decimal text: one of choices when there are any,
// else between lowest and highest; anything else is the fallback.
struct NumberSetting {
    QString key{};
    int fallback = 0;
    QList<int> choices{};
    int lowest = 0;
    int highest = 0;
    ChangeTopic topic = ChangeTopic::Settings;

    [[nodiscard]] bool allows(int value) const;
    [[nodiscard]] int parse(const std::optional<QString>& stored) const;
};

// One of a few fixed texts; any other text is the fallback.
struct ChoiceSetting {
    QString key{};
    QString fallback{};
    QStringList choices{};
    ChangeTopic topic = ChangeTopic::Settings;

    [[nodiscard]] QString parse(const std::optional<QString>& stored) const;
};

namespace config {

using namespace Qt::StringLiterals;

inline const ChoiceSetting appLanguage{u"app_language"_s, u"de"_s, {u"de"_s, u"it"_s}, ChangeTopic::Language};
inline const ChoiceSetting themeMode{u"theme_mode"_s, u"dark"_s, {u"dark"_s, u"light"_s, u"system"_s},
                                     ChangeTopic::Theme};
inline const FlagSetting negativeEvents{u"negative_events_enabled"_s};
inline const FlagSetting personalInsiders{u"personal_insiders_enabled"_s};
inline const FlagSetting automaticBackups{u"automatic_backups"_s};
inline const FlagSetting updatePopupsDisabled{u"update_popups_disabled"_s};
// The dashboard's reminders card is hidden while this is on.
inline const FlagSetting remindersHidden{u"reminders_hidden"_s};
// The days after which a favourite not seen is named, 0 for never.
inline const NumberSetting reminderUnseenDays{u"reminder_unseen_days"_s, 30, {}, 0, 3650};
// The automatic lock: minutes without input (0 off), and whether minimising
// or the system's screen lock locks.
inline const NumberSetting lockIdleMinutes{u"lock_idle_minutes"_s, 15, {0, 1, 5, 15, 30, 60}};
inline const FlagSetting lockOnMinimize{u"lock_on_minimize"_s};
inline const FlagSetting lockOnScreenLock{u"lock_on_screen_lock"_s, true};

} // namespace config

} // namespace flirtdex
