#pragma once

#include "data/store/setting.h"

#include <QList>
#include <QString>

#include <utility>

namespace flirtdex {

// One row of the settings page, one line each in settingsRows(): what it
// shows and which described setting it switches or chooses. The page builds
// its rows from this table; the rating categories, which fold open into a
// list, are the only row the page draws by hand.
struct SettingsRowEntry {
    enum class Kind {
        Switch,   // flag (shown inverted when inverted is set)
        Choice,   // number or choice, one of offered, in the page's choice dialog
        Demo,     // the demo world's switch
        List,     // opens the catalogue list target titled argument
        Overlay,  // opens the page in the file target on top of the window
        Dialog,   // opens the page's dialog target
        Update,   // runs the update check
        Info,     // information only
    };

    QString name{};     // the row's objectName is "settings." + name
    QString section{};  // appearance, profiles, reminders, data, updates, demo
    Kind kind = Kind::Info;
    QString icon{};
    QString label{};
    // The second line. A choice without one shows its chosen label, or lines'
    // line of the chosen value, or otherLine filled with a value not offered.
    QString detail{};
    QString target{};
    QString argument{};  // a list's title, a choice dialog's title
    const FlagSetting* flag = nullptr;
    bool inverted = false;
    const NumberSetting* number = nullptr;
    const ChoiceSetting* choice = nullptr;
    QList<std::pair<QString, QString>> offered{};  // value, label
    QList<std::pair<QString, QString>> lines{};    // value, second line
    QString otherLine{};
};

// Every row of the settings page, in the page's order.
[[nodiscard]] const QList<SettingsRowEntry>& settingsRows();

// The sections of the page, in order.
[[nodiscard]] const QStringList& settingsSections();

} // namespace flirtdex
