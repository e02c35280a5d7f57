#pragma once

// How Qt Quick draws. Part of the program only (it needs the toolkit's GUI),
// not of the core library.

#include <QString>

namespace flirtdex::platform {

// True, after telling so on standard error, when the program has no screen to
// show its window on: on Linux neither DISPLAY nor WAYLAND_DISPLAY (nor a
// chosen QT_QPA_PLATFORM) is set. Windows always has its desktop.
[[nodiscard]] bool reportMissingDisplay();

// Chooses Qt Quick's renderer before the application object exists: the
// graphics stack's OpenGL when it can give a context, otherwise Qt Quick's
// software renderer, so a machine without a graphics driver (where asking for
// a context ends the process) still shows the window. A renderer chosen with
// QSG_RHI_BACKEND or QT_QUICK_BACKEND stays. Returns true when it chose the
// software renderer. Call it first in main(), while the process has one thread.
bool chooseQuickRenderer(int argc, char* argv[]);

// On a system without a font configuration of its own (no fontconfig setup,
// no fonts), points fontconfig at the one the release ships in the program
// folder's "fonts", so the texts have a font to be drawn with. Does nothing
// where the system has one, where FONTCONFIG_FILE is set, or without the
// shipped folder. Call it before the application object exists.
void useShippedFontsWhereNoneAre(const QString& programFolder);

} // namespace flirtdex::platform
