#!/usr/bin/env bash
# cross_deps.sh [COMPONENT …]
#
# Cross-builds for 64-bit Windows the libraries the program links: Qt (base,
# shader tools, declarative), zlib, libzip, OpenSSL's libcrypto, libsodium,
# SQLite and nlohmann json, from Debian 12 source packages at the versions
# pinned below (SQLite the same version as the Linux build's). apt
# checks each .dsc against the signed Sources index of our own source list
# (debian-src.sources), and dpkg-source checks every file against the .dsc.
#
# Each component is installed into a prefix of its own under
# ${FLIRTDEX_CACHE:-~/.cache/flirtdex}/windows, named by its version; a
# prefix with a .done stamp is reused as it is, so only the first run builds.
# Without arguments every component is built. Prints the prefixes' list
# (FLIRTDEX_WINDOWS_PREFIXES) last, on its own line.
#
# Qt builds with FLIRTDEX_QT_JOBS parallel jobs (default 6), the rest with
# FLIRTDEX_JOBS (default 2).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${FLIRTDEX_CACHE:-$HOME/.cache/flirtdex}/windows
qt_jobs=${FLIRTDEX_QT_JOBS:-6}
jobs=${FLIRTDEX_JOBS:-2}
toolchain=$here/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32

# Source package, version.
declare -A VERSION=(
  [qt6-base]=6.4.2+dfsg-10
  [qt6-shadertools]=6.4.2-1
  [qt6-declarative]=6.4.2+dfsg-1
  [zlib]=1:1.2.13.dfsg-1+deb12u1
  [libzip]=1.7.3-1
  [openssl]=3.0.22-1~deb12u2
  [nlohmann-json3]=3.11.2-2
  [libsodium]=1.0.18-1+deb12u1
  [sqlite3]=3.40.1-2+deb12u2
)

# A version as a file name: the epoch's colon would upset PATH-like lists.
key() { echo "${VERSION[$1]//:/_}"; }
qt_prefix=$cache/qt-$(key qt6-base)-$(key qt6-shadertools)-$(key qt6-declarative)
zlib_prefix=$cache/zlib-$(key zlib)
libzip_prefix=$cache/libzip-$(key libzip)
openssl_prefix=$cache/openssl-$(key openssl)
json_prefix=$cache/nlohmann-json-$(key nlohmann-json3)
sodium_prefix=$cache/libsodium-$(key libsodium)
sqlite_prefix=$cache/sqlite-$(key sqlite3)

apt_state=$cache/apt
apt_options=(
  -o "Dir::Etc::SourceList=$here/debian-src.sources" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state" -o APT::Sandbox::User=root
)

# source PACKAGE: prints the folder of PACKAGE's unpacked, patched source at
# its pinned version, fetching it the first time.
source_dir() {
  local package=$1 version=${VERSION[$1]}
  local dir=$cache/src/$package-$(key "$package")
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir" "$apt_state/lists/partial" "$apt_state/archives/partial"
    if [ ! -e "$apt_state/.updated" ]; then
      apt-get "${apt_options[@]}" update -qq >&2
      touch "$apt_state/.updated"
    fi
    # A pinned version the archive has dropped (a newer security update)
    # fails here, by name: raise the pin above.
    (cd "$dir" && apt-get "${apt_options[@]}" source -qq "$package=$version" >&2) || {
      rm -f "$apt_state/.updated"
      echo "cannot fetch the source package $package=$version" >&2
      exit 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

done_already() { [ -e "$1/.done" ]; }
started() { echo "== $1 (first build; it is reused from $2 afterwards)" >&2; }

build_qt() {
  done_already "$qt_prefix" && return
  started Qt "$qt_prefix"
  local work=$cache/scratch/qt
  rm -rf "$work" "$qt_prefix"
  mkdir -p "$work"
  # Shared libraries, shipped beside the program. The Debian source has no
  # Wintab headers: no tablet events. SQL, D-Bus, widgets and printing are not
  # used by the program (Windows' own file dialogs need no widgets). The host's Qt (Debian's
  # multiarch layout) gives the build tools.
  cmake -S "$(source_dir qt6-base)" -B "$work/base" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_widgets=OFF -DFEATURE_printsupport=OFF -DFEATURE_zstd=OFF >&2
  cmake --build "$work/base" -j "$qt_jobs" >&2
  cmake --install "$work/base" >&2
  # No particles, XML list model or QML debugging, and of the controls'
  # styles' native parts only Material's (the program's) and Basic's (its
  # fallback); this version builds every style's QML all the same.
  local -A options=(
    [qt6-shadertools]=""
    [qt6-declarative]="-DFEATURE_quickcontrols2_fusion=OFF -DFEATURE_quickcontrols2_imagine=OFF
      -DFEATURE_quickcontrols2_universal=OFF -DFEATURE_quickcontrols2_windows=OFF
      -DFEATURE_quickcontrols2_macos=OFF -DFEATURE_quickcontrols2_ios=OFF -DFEATURE_quick_particles=OFF
      -DFEATURE_qml_xmllistmodel=OFF -DFEATURE_qml_debug=OFF -DFEATURE_qml_profiler=OFF
      -DFEATURE_qml_preview=OFF -DFEATURE_quick_designer=OFF"
  )
  local module
  for module in qt6-shadertools qt6-declarative; do
    # shellcheck disable=SC2086 # the options are words
    "$qt_prefix/bin/qt-cmake" -S "$(source_dir $module)" -B "$work/$module" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF ${options[$module]} >&2
    cmake --build "$work/$module" -j "$qt_jobs" >&2
    cmake --install "$work/$module" >&2
  done
  rm -rf "$work"
  touch "$qt_prefix/.done"
}

# cmake_component NAME PREFIX SOURCE [CMAKE OPTIONS …]
cmake_component() {
  local name=$1 prefix=$2 src=$3
  shift 3
  local work=$cache/scratch/$name
  rm -rf "$work" "$prefix"
  cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFLIRTDEX_WINDOWS_PREFIXES="$zlib_prefix" "$@" >&2
  cmake --build "$work" -j "$jobs" >&2
  cmake --install "$work" >&2
  rm -rf "$work"
  touch "$prefix/.done"
}

build_zlib() {
  done_already "$zlib_prefix" && return
  started zlib "$zlib_prefix"
  # Debian's source has no win32/ folder (the DLL's resource file): the
  # static library alone, linked into libzip.
  local src work=$cache/scratch/zlib
  src=$(source_dir zlib)
  rm -rf "$work" "$zlib_prefix"
  cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" >&2
  cmake --build "$work" -j "$jobs" --target zlibstatic >&2
  install -D -m 644 "$work/libzlibstatic.a" "$zlib_prefix/lib/libz.a"
  install -D -m 644 -t "$zlib_prefix/include" "$src/zlib.h" "$work/zconf.h"
  rm -rf "$work"
  touch "$zlib_prefix/.done"
}

build_libzip() {
  build_zlib
  done_already "$libzip_prefix" && return
  started libzip "$libzip_prefix"
  # Only deflate: the program writes and reads no other method, and needs no
  # zip encryption (libzip would take Windows' own for it). A static library,
  # as libcrypto: the updater carries both inside.
  cmake_component libzip "$libzip_prefix" "$(source_dir libzip)" -DBUILD_SHARED_LIBS=OFF \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

build_openssl() {
  done_already "$openssl_prefix" && return
  started OpenSSL "$openssl_prefix"
  local src work=$cache/scratch/openssl
  src=$(source_dir openssl)
  rm -rf "$work" "$openssl_prefix"
  cp -r "$src" "$work"
  # libcrypto alone (signatures, digests, randomness); Windows' own TLS
  # serves Qt's network access.
  (cd "$work" &&
    ./Configure mingw64 --cross-compile-prefix=$host- --prefix="$openssl_prefix" --libdir=lib \
      no-shared no-tests no-engine no-legacy no-module >&2 &&
    make -j "$jobs" build_libs >&2 && make install_dev install_runtime_libs >&2)
  rm -rf "$work"
  touch "$openssl_prefix/.done"
}

build_json() {
  done_already "$json_prefix" && return
  started "nlohmann json" "$json_prefix"
  cmake_component nlohmann-json "$json_prefix" "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF
}

build_sodium() {
  done_already "$sodium_prefix" && return
  started libsodium "$sodium_prefix"
  local src work=$cache/scratch/sodium
  src=$(source_dir libsodium)
  rm -rf "$work" "$sodium_prefix"
  cp -r "$src" "$work"
  # The Debian source comes without the generated configure script.
  (cd "$work" && autoreconf -fi >&2 && ./configure --host=$host CC=$host-gcc-posix --prefix="$sodium_prefix" \
      --disable-shared --enable-static >&2 && make -j "$jobs" >&2 && make install >&2)
  rm -rf "$work"
  touch "$sodium_prefix/.done"
}

build_sqlite() {
  done_already "$sqlite_prefix" && return
  started SQLite "$sqlite_prefix"
  local src work=$cache/scratch/sqlite
  src=$(source_dir sqlite3)
  rm -rf "$work" "$sqlite_prefix"
  mkdir -p "$work" "$sqlite_prefix/lib/pkgconfig" "$sqlite_prefix/include" "$sqlite_prefix/bin"
  # The amalgamation is made on this machine (tclsh), then compiled into the
  # DLL with the options of Debian's own build that the program relies on.
  (cd "$work" && "$src/configure" --disable-tcl >&2 && make sqlite3.c >&2)
  local options=(-O2 -DSQLITE_API='__declspec(dllexport)' -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA
                 -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_SECURE_DELETE
                 -DSQLITE_USE_URI=1 -DSQLITE_ENABLE_MATH_FUNCTIONS -DSQLITE_MAX_VARIABLE_NUMBER=250000
                 -DSQLITE_MAX_SCHEMA_RETRY=25)
  $host-gcc-posix "${options[@]}" -shared -o "$sqlite_prefix/bin/libsqlite3-0.dll" "$work/sqlite3.c" \
    -Wl,--out-implib,"$sqlite_prefix/lib/libsqlite3.dll.a" >&2
  install -m 644 -t "$sqlite_prefix/include" "$work/sqlite3.h" "$work/sqlite3ext.h"
  cat >"$sqlite_prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$sqlite_prefix
Name: SQLite
Description: SQL database engine
Version: ${VERSION[sqlite3]%%-*}
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
PC
  rm -rf "$work"
  touch "$sqlite_prefix/.done"
}

main() {
  local components=("$@") component
  ((${#components[@]})) || components=(qt zlib libzip openssl json sodium sqlite)
  for component in "${components[@]}"; do "build_$component"; done
  echo "$qt_prefix;$zlib_prefix;$libzip_prefix;$openssl_prefix;$json_prefix;$sodium_prefix;$sqlite_prefix"
  exit 0
}
main "$@"
