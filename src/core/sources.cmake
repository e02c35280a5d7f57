# Files of the core library in this folder (paths relative to src). The
# package signature check is a library of its own (src/CMakeLists.txt), shared
# with the updater and the tools.
list(APPEND FLIRTDEX_CORE_SOURCES
  core/app_security.cpp
  core/app_security.h
  core/app_updater.h
  core/app_updater_check.cpp
  core/app_updater_http.cpp
  core/app_updater_http.h
  core/app_updater_install.cpp
  core/unlock_attempts.cpp
  core/unlock_attempts.h
)
