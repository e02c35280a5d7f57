# Every dependency comes from Debian 12 packages (see the run script), except
# SQLite, which is built from the pinned amalgamation (cmake/Sqlite.cmake); the
# Windows build's are cross-built from their Debian source packages.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Concurrent Network Gui Qml Quick QuickControls2 Test)
# The screen-lock and suspend signals of the desktop and logind come over D-Bus
# (src/platform/session_watch.cpp); Windows has its own notifications.
if(NOT WIN32)
  find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
if(WIN32)
  # The Windows build links libcrypto, libsodium and libzip (with zlib) into
  # each program: the updater's copy runs from the data folder, where no
  # library lies beside it (tools/windows/cross_deps.sh builds them).
  set(OPENSSL_USE_STATIC_LIBS TRUE)
  find_package(ZLIB REQUIRED)
  set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB advapi32 bcrypt)
  set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC)
  set_property(TARGET PkgConfig::SODIUM APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC)
endif()
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3.10 REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/Sqlite.cmake)
qt_standard_project_setup()
