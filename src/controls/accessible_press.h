#pragma once

namespace flirtdex {

// Makes the accessible "Press" action of every button, delegate and switch of
// the window do what a click does.
//
// Qt Quick lists "Press" for its buttons but carries it out only where the
// QML connects Accessible.onPressAction, so a screen reader could not press
// most of them. The hook connects that action, for each button the
// accessibility layer is asked about, to a press and release of the space
// key: the button's own key click, which toggles, triggers its action and
// emits clicked exactly as a mouse click does. A disabled or hidden button
// ignores it. Items that are not buttons (a row with a MouseArea) answer the
// action in their QML; a button never does, or it would be clicked twice.
//
// Call once before the first QML engine loads QtQuick (it must ask before
// Qt Quick's own accessibility factory). GUI thread only.
void installAccessiblePress();

} // namespace flirtdex
