#!/usr/bin/env bash
# build.sh OUT_DIR
#
# Cross-builds the Windows programs and makes the portable folder's zip in
# OUT_DIR (make_zip.sh). The libraries come from cross_deps.sh (built once,
# then reused from the cache); the start-up icon and the emblems are drawn by
# the painter of a build for this machine (OUT_DIR/host). Prints how long it
# took: the first run builds Qt and takes the better part of an hour.
set -euo pipefail

start=$(date +%s)
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
out=$(realpath -m "$1")
jobs=${FLIRTDEX_JOBS:-2}

prefixes=$(bash "$here/cross_deps.sh" | tail -n1)
qt=${prefixes%%;*}

cmake -S "$source" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLIRTDEX_TESTS=OFF >/dev/null
cmake --build "$out/host" -j "$jobs" --target flirtdex_asset_painter

# pkg-config answers from the cross-built libraries only, never the host's.
PKG_CONFIG_LIBDIR=$(tr ';' '\n' <<<"$prefixes" | sed 's|$|/lib/pkgconfig|' | paste -sd:)
export PKG_CONFIG_LIBDIR PKG_CONFIG_PATH=
# Qt's toolchain file names the one Qt was built with; this checkout's is used,
# wherever the cached Qt was built from.
cmake -S "$source" -B "$out/cross" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" -DFLIRTDEX_WINDOWS_PREFIXES="$prefixes" \
  -DFLIRTDEX_TESTS=OFF -DFLIRTDEX_TEST_UPDATER=ON -DFLIRTDEX_WERROR=ON \
  -DFLIRTDEX_ASSET_PAINTER="$out/host/assets/flirtdex_asset_painter" >/dev/null
cmake --build "$out/cross" -j "$jobs"

bash "$here/make_zip.sh" "$out/cross" "$out" "$prefixes"
echo "Windows build: $(($(date +%s) - start)) s"
