#pragma once

#include "data/store/store_types.h"

#include <functional>
#include <utility>

namespace flirtdex {

// Runs an action a view asked for (a button, a slider, a dialog, a load).
// A StoreError must never leave it: thrown on through QML and Qt's event loop,
// it ends the program. It goes to report(failure) instead; the view's state
// decides what the user sees of it. Returns whether the action went through.
//
// Every state class runs its store calls through this (PageState::attempt for
// pages and their parts), so a store failure never reaches the event loop.
template <typename Action, typename Report>
bool catchStoreError(Action&& action, Report&& report)
{
    try {
        std::invoke(std::forward<Action>(action));
        return true;
    } catch (const StoreError& failure) {
        std::invoke(std::forward<Report>(report), failure);
        return false;
    }
}

} // namespace flirtdex
