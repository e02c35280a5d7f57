#pragma once

// How Qt Quick draws. Part of the program only (it needs the toolkit's GUI),
// not of the core library.

namespace flirtdex::platform {

// Chooses Qt Quick's renderer before the application object exists: the
// graphics stack's OpenGL when it can give a context, otherwise Qt Quick's
// software renderer, so a machine without a graphics driver (where asking for
// a context ends the process) still shows the window. A renderer chosen with
// QSG_RHI_BACKEND or QT_QUICK_BACKEND stays. Returns true when it chose the
// software renderer. Call it first in main(), while the process has one thread.
bool chooseQuickRenderer(int argc, char* argv[]);

} // namespace flirtdex::platform
