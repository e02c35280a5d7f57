# Every dependency comes from Debian 12 packages (see the run script), except
# SQLite, which is built from the pinned amalgamation (cmake/Sqlite.cmake).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Concurrent Network Gui Qml Quick QuickControls2 Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3.10 REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/Sqlite.cmake)
qt_standard_project_setup()
