# Files of the core library in this folder (paths relative to src). The choice
# of Qt Quick's renderer (graphics.cpp) needs the GUI; it belongs to the program.
list(APPEND FLIRTDEX_CORE_SOURCES
  platform/file_lock.cpp
  platform/file_lock.h
  platform/native_process.cpp
  platform/native_process.h
  platform/platform.cpp
  platform/platform.h
  platform/session_watch.cpp
  platform/session_watch.h
  platform/terminal.cpp
  platform/terminal.h
)
