#!/usr/bin/env bash
# make_zip.sh BUILD_DIR OUT_DIR PREFIXES
#
# Turns the portable folder of a Windows cross build into the portable program
# in OUT_DIR: the folder Kavalor_Flirtdex/ with the programs, assets/, the Qt
# DLLs, plugins and QML modules the program needs and the MinGW runtime; its
# zip Kavalor_Flirtdex-<version>-windows-x64.zip (the folder inside), the
# same files as an update package (…-update.zip, the files at its root, ready
# to be signed) and a zip of the programs' debug information. PREFIXES are the
# cross-built libraries' folders (cross_deps.sh), Qt's first.
set -euo pipefail

build=$(realpath "$1") out=$(realpath -m "$2") prefixes=$3
here=$(cd "$(dirname "$0")" && pwd)
qt=${prefixes%%;*}
host=x86_64-w64-mingw32
version=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["appVersion"])' \
  "$build/portable/assets/update_manifest.json")
name=Kavalor_Flirtdex
base=$name-$version-windows-x64
folder=$out/$name
programs=(flirtdex.exe flirtdex-cli.exe flirtdex_updater.exe)

rm -rf "$folder" "$out/debug" "$out/$base"*.zip
mkdir -p "$folder/plugins" "$folder/qml" "$out/debug"
for program in "${programs[@]}"; do cp "$build/portable/$program" "$folder/"; done
cp -r "$build/portable/assets" "$folder/"

# Plugins: the Windows platform and the one without a screen, the image
# formats and Windows' own TLS.
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll tls/qschannelbackend.dll \
              tls/qcertonlybackend.dll; do
  install -D -m 644 "$qt/plugins/$plugin" "$folder/plugins/$plugin"
done
cp -r "$qt/plugins/imageformats" "$folder/plugins/"

bash "$here/../release/copy_qml_modules.sh" /usr/lib/qt6/libexec/qmlimportscanner "$qt/qml" \
  "$here/../../src" "$folder/qml"

# DLLs: the closure of every program's, plugin's and QML module's imports
# that the cross-built libraries or the MinGW runtime provide; the rest are
# Windows' own. They lie beside the programs, where Windows looks first.
search=("$qt/bin" /usr/lib/gcc/$host/12-posix /usr/$host/lib)
IFS=';' read -ra extra <<<"${prefixes#*;}"
for prefix in "${extra[@]}"; do search+=("$prefix/bin"); done
imports() { $host-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder"/*.exe)
while IFS= read -r -d '' file; do pending+=("$file"); done < <(find "$folder/plugins" "$folder/qml" -name '*.dll' -print0)
while ((${#pending[@]})); do
  file=${pending[-1]}
  unset 'pending[-1]'
  for dll in $(imports "$file"); do
    [ -e "$folder/$dll" ] && continue
    for dir in "${search[@]}"; do
      if [ -e "$dir/$dll" ]; then
        cp "$dir/$dll" "$folder/"
        $host-strip --strip-unneeded "$folder/$dll"
        pending+=("$folder/$dll")
        break
      fi
    done
  done
done

# The programs' debug information goes into a zip of its own, the programs
# are stripped.
for program in "${programs[@]}"; do
  $host-objcopy --only-keep-debug "$folder/$program" "$out/debug/$program.debug"
  $host-strip --strip-all "$folder/$program"
  $host-objcopy --add-gnu-debuglink="$out/debug/$program.debug" "$folder/$program"
done

cat >"$folder/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
QmlImports = qml
CONF

(cd "$out" && zip -qrX "$base.zip" "$name")
(cd "$folder" && zip -qrX "../$base-update.zip" .)
(cd "$out/debug" && zip -qrX "../$base-debug.zip" .)
rm -rf "$out/debug"
echo "$out/$base.zip: $(du -h "$out/$base.zip" | cut -f1), $(find "$folder" -type f | wc -l) files"
