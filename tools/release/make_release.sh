#!/usr/bin/env bash
# make_release.sh BUILD_DIR OUT_DIR
#
# Turns the portable folder of a build into the self-contained release in
# OUT_DIR: the folder Kavalor_Flirtdex/ with every Qt library, plugin and QML
# module the program needs, its .tar.xz, the same files as an update package
# (.zip, manifest at assets/update_manifest.json, ready to be signed) and an
# archive of the programs' debug information. glibc and the graphics driver
# stay the system's: the driver is whatever libglvnd finds on the machine, and
# without one the program draws with Qt Quick's software renderer.
set -euo pipefail

build=$(realpath "$1") out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
qtpaths=/usr/lib/qt6/bin/qtpaths6
qt_plugins=$($qtpaths --query QT_INSTALL_PLUGINS)
qt_qml=$($qtpaths --query QT_INSTALL_QML)
scanner=$($qtpaths --query QT_INSTALL_LIBEXECS)/qmlimportscanner
version=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["appVersion"])' \
  "$build/portable/assets/update_manifest.json")
name=Kavalor_Flirtdex
base=$name-$version-linux-x86_64
folder=$out/$name
programs=(flirtdex flirtdex-cli flirtdex_updater)

rm -rf "$out"
mkdir -p "$folder/lib" "$folder/plugins" "$folder/qml" "$out/debug"
for program in "${programs[@]}"; do cp "$build/portable/$program" "$folder/"; done
cp -r "$build/portable/assets" "$folder/"

# Plugins: the platforms (X11, Wayland, none), what they load for OpenGL and
# Wayland's shells and decorations, the image formats, the TLS backend and
# the input method that composes dead keys.
copy_plugins() {
  local group=$1
  shift
  mkdir -p "$folder/plugins/$group"
  for file in "$@"; do cp "$qt_plugins/$group/$file" "$folder/plugins/$group/"; done
}
copy_plugins platforms libqxcb.so libqwayland-generic.so libqwayland-egl.so libqoffscreen.so
for group in xcbglintegrations wayland-shell-integration wayland-decoration-client \
             wayland-graphics-integration-client imageformats tls platforminputcontexts; do
  (cd "$qt_plugins/$group" && copy_plugins "$group" *.so)
done

# QML modules: each found module's own files.
bash "$here/copy_qml_modules.sh" "$scanner" "$qt_qml" "$here/../../src" "$folder/qml"

# A text font and a fontconfig setup of its own, used where the system has none
# (src/platform/graphics.h): without them such a system draws no letter.
mkdir -p "$folder/fonts"
for style in sans-serif sans-serif:bold sans-serif:italic; do cp "$(fc-match -f '%{file}' "$style")" "$folder/fonts/"; done
cat >"$folder/fonts/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir prefix="relative">.</dir>
  <dir prefix="relative">../assets/fonts</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
CONF

# Libraries: the ldd closure of every program and plugin, less glibc (the files
# of the package libc6). Each is copied under its soname, as a file: the update
# package holds no links.
elves() { find "$folder" -type f \( -name '*.so*' -o -perm -u+x \) -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print; }
dpkg -L libc6 | grep '\.so' | xargs -n1 basename | sort -u >"$out/glibc.txt"
elves | xargs -n1 ldd | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }' | sort -u |
  while read -r soname path; do
    grep -qxF "$soname" "$out/glibc.txt" || cp -L "$path" "$folder/lib/$soname"
  done
rm "$out/glibc.txt"

# The programs' debug information goes beside them, the programs are stripped.
for program in "${programs[@]}"; do
  objcopy --only-keep-debug "$folder/$program" "$out/debug/$program.debug"
  strip --strip-all "$folder/$program"
  objcopy --add-gnu-debuglink="$out/debug/$program.debug" "$folder/$program"
done

# Every binary finds the libraries in lib/. The updater runs as a copy inside
# portable_data/updates too, two folders below the program folder.
elves | while read -r file; do
  relative=$(realpath --relative-to="$(dirname "$file")" "$folder/lib")
  if [ "$relative" = . ]; then runpath='$ORIGIN'; else runpath="\$ORIGIN/$relative"; fi
  patchelf --set-rpath "$runpath" "$file"
done
patchelf --set-rpath '$ORIGIN/lib:$ORIGIN/../../lib' "$folder/flirtdex_updater"

cat >"$folder/qt.conf" <<'CONF'
[Paths]
Prefix = .
Libraries = lib
Plugins = plugins
QmlImports = qml
CONF

XZ_OPT=${XZ_OPT:--T3} tar -C "$out" -cJf "$out/$base.tar.xz" "$name"
XZ_OPT=${XZ_OPT:--T3} tar -C "$out/debug" -cJf "$out/$base-debug.tar.xz" .
rm -rf "$out/debug"
(cd "$folder" && zip -qrX "../$base.zip" .)
echo "$out/$base.tar.xz: $(du -h "$out/$base.tar.xz" | cut -f1), $(find "$folder" -type f | wc -l) files"
