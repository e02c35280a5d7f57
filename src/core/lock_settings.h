#pragma once

#include <array>

namespace flirtdex {

class AppDatabase;

// The settings of the automatic lock ("Daten & Sicherheit"), with their
// defaults when absent. The window's lock follows them; the settings page
// shows and changes them.
struct LockSettings {
    int idleMinutes = 15;  // 0: off
    bool onMinimize = false;
    bool onScreenLock = true;

    // The minutes the idle lock offers, 0 for off.
    static constexpr std::array<int, 6> idleChoices{0, 1, 5, 15, 30, 60};

    // True for one of idleChoices.
    [[nodiscard]] static bool isIdleChoice(int minutes);
    // The stored settings; a value that is none of the choices counts as
    // absent. Throws StoreError when the store cannot be read.
    [[nodiscard]] static LockSettings read(AppDatabase& database);
};

} // namespace flirtdex
