#!/usr/bin/env bash
# test_under_wine.sh OUT_DIR
#
# Runs the Windows build of OUT_DIR (build.sh) under Wine in a fresh Wine
# prefix, on a copy of its portable folder, and checks what it does with the
# Linux programs of OUT_DIR/host and sqlite3 on the same data folder:
#   - the command line's info, a person added, a backup exported and restored,
#     a CSV imported;
#   - the program started on a virtual display until its first frame and then
#     its window (screenshots in OUT_DIR/wine-*.png);
#   - the updater (built with the tests' package key) replacing the files of
#     the program that still runs from a signed package, also while another
#     program holds one of the files open for a moment, and refusing with a
#     clear message while it holds it open too long.
# Wine is not Windows: see the README for what only a real Windows shows.
set -euo pipefail

out=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
host=x86_64-w64-mingw32
version=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["appVersion"])' \
  "$source/assets/update_manifest.json")
zip=$out/Kavalor_Flirtdex-$version-windows-x64.zip

cmake --build "$out/host" -j "${FLIRTDEX_JOBS:-2}" --target flirtdex-cli flirtdex_sign

work=$(mktemp -d)
display=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$display" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
pass() { echo "ok   $1"; }
fail() { echo "FAIL $1" >&2; failures=$((failures + 1)); }
check() { # check NAME COMMAND…: passes when the command succeeds
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}

# A virtual display for the window and for Wine's own start.
for number in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || { display=:$number; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A fresh Wine prefix; no Mono or Gecko installers.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
echo "Wine: $(wine --version), prefix in $WINEPREFIX"
wineboot --init >/dev/null 2>&1
wineserver -w

unzip -q "$zip" -d "$work"
program=$work/Kavalor_Flirtdex
data=$program/portable_data
database=$data/flirtdex.sqlite
# The Linux command line beside the Windows one opens the same data folder.
cp "$out/host/portable/flirtdex-cli" "$program/flirtdex-cli-linux"
linux() { QT_QPA_PLATFORM=offscreen "$program/flirtdex-cli-linux" "$@"; }
winpath() { winepath -w "$1" 2>/dev/null; }
cli() { (cd "$program" && wine "$program/flirtdex-cli.exe" "$@" 2>"$work/cli.err" | tr -d '\r'); }
sql() { sqlite3 "$database" "$1"; }

# ---- The command line ---------------------------------------------------------------------
info=$(cli info)
echo "info: $info"
check "info names the data folder with backslashes" \
  python3 -c 'import json,sys; i=json.loads(sys.argv[1]); sys.exit(not (i["dataFolder"].endswith("\\Kavalor_Flirtdex\\portable_data") and i["schemaVersion"] == 13 and i["demo"] is False))' "$info"
check "info made the database file" test -s "$database"
check "sqlite3 reads the database at version 13" test "$(sql 'PRAGMA user_version')" = 13

cli add-person --name "Zoë Ünal" --location "Köln" --notes "erste Notiz" >/dev/null
check "a person added under Wine is in the file, UTF-8 intact" \
  test "$(sql "SELECT location FROM persons WHERE name='Zoë Ünal'")" = "Köln"
check "the Linux program lists the person" grep -q '"name":"Zoë Ünal"' <(linux persons)

backup=$work/journal.kfxbackup
check "a backup is exported" test "$(cli backup export "$(winpath "$backup")")" = "$(winpath "$backup")"
check "the Linux program inspects the backup" \
  python3 -c 'import json,sys; sys.exit(json.loads(sys.argv[1])["recordCount"] < 1)' "$(linux backup inspect "$backup")"
linux add-person --name "Nach dem Backup" >/dev/null
check "the Linux program's person is in the file" test "$(sql "SELECT count(*) FROM persons WHERE name='Nach dem Backup'")" = 1
restored=$(cli backup restore "$(winpath "$backup")")
echo "restore: $restored"
check "the restore under Wine brings the backed-up state back" \
  test "$(sql "SELECT group_concat(name, '|') FROM (SELECT name FROM persons ORDER BY name)")" = "Zoë Ünal"
check "the restore left its safety backup" test -n "$(find "$data/backups" -name '*.kfxbackup' -print -quit)"

printf 'Name,Status,Ort\r\nAlba,,Bern\r\n"Zoë Ünal",,Köln\r\n"Quote ""Q""",,Wien\r\n' >"$work/persons.csv"
imported=$(cli import-csv "$(winpath "$work/persons.csv")")
echo "import: $imported"
check "the CSV import reports two new and one skipped" \
  python3 -c 'import json,sys; r=json.loads(sys.argv[1]); sys.exit((r["imported"], r["skipped"]) != (2, 1))' "$imported"
check "sqlite3 finds the imported persons" \
  test "$(sql "SELECT group_concat(location, '|') FROM (SELECT location FROM persons WHERE name IN ('Alba', 'Quote \"Q\"') ORDER BY name)")" = "Bern|Wien"

# ---- The window -----------------------------------------------------------------------------
# Direct3D 11 draws nothing under Wine: OpenGL, which Wine passes to the display's Mesa.
frame() { import -window root "$1" 2>/dev/null && [ "$(convert "$1" -format %k info:)" -gt 16 ]; }
(cd "$program" && QSG_RHI_BACKEND=opengl wine "$program/flirtdex.exe" >"$work/window.log" 2>&1 &)
first=$out/wine-first-frame.png
shown=
for _ in $(seq 600); do
  if frame "$first"; then shown=1; break; fi
  sleep 0.1
done
check "the program draws its first frame under Wine ($first)" test -n "$shown"
# The main window follows the start-up screen: the picture changes, and then
# holds still (the start-up screen's fade is over).
window=$out/wine-window.png
changed=
differs() { # differs A B PIXELS: more than PIXELS pixels differ (compare may print 1.2e+06)
  awk -v count="$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" -v most="$3" 'BEGIN { exit !(count + 0 > most) }'
}
for _ in $(seq 300); do
  if frame "$window" && differs "$first" "$window" 20000 && [ -e "$work/previous.png" ] &&
     ! differs "$work/previous.png" "$window" 200; then
    changed=1
    break
  fi
  [ -e "$window" ] && cp "$window" "$work/previous.png"
  sleep 0.2
done
check "the start-up screen gives way to the window ($window)" test -n "$changed"

# ---- The updater ----------------------------------------------------------------------------
# The package: this program, the manifest of a higher version, the program
# marked as the new one. It is signed with the tests' key, which the test
# updater trusts.
package=$work/package
mkdir -p "$package/assets"
cp "$program/flirtdex.exe" "$program/flirtdex-cli.exe" "$package/"
printf 'new build\n' >>"$package/flirtdex-cli.exe"
printf '{\n  "appVersion": "9.9.9",\n  "databaseSchemaVersion": 13\n}\n' >"$package/assets/update_manifest.json"
updates=$data/updates
mkdir -p "$updates"
(cd "$package" && zip -qrX "$updates/download.zip" .)
"$out/host/tools/flirtdex_sign" sign "$source/tests/fixtures/update_test_key.pem" "$updates/download.zip" >/dev/null
cp "$out/cross/tests/updater/flirtdex_updater_testkey.exe" "$updates/updater_1.exe"
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$work/hold_file.exe" "$here/hold_file.c"

# update TOKEN: runs the updater as the program's hand-off does; the process
# id is one of a program that has ended, while the window (the same
# flirtdex.exe) keeps running.
update() {
  (cd "$program" && wine "$updates/updater_1.exe" 4242 "$(winpath "$updates/download.zip")" "$(winpath "$program")" \
    "$(winpath "$data")" "$1" 2025-01-02T03:04:05.000Z >"$work/updater.out" 2>"$work/updater.err")
}
manifest_version() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["appVersion"])' "$program/assets/update_manifest.json"; }
old_cli=$(sha256sum <"$program/flirtdex-cli.exe")

# Held open for 20 seconds: the updater gives up after its retries and names the file.
(cd "$work" && wine "$work/hold_file.exe" "$(winpath "$program/assets/update_manifest.json")" 20000 >"$work/hold.out" &)
for _ in $(seq 100); do grep -q held "$work/hold.out" 2>/dev/null && break; sleep 0.1; done
status=0
update "etag:\"held\"" || status=$?
echo "updater (file held open): status $status, $(tr -d '\r' <"$work/updater.err")"
check "a file held open too long stops the update" test "$status" = 1
check "the message says another program uses the file" grep -q "von einem anderen Programm benutzt" "$work/updater.err"
check "the old program stays as it was" test "$(manifest_version)-$(sha256sum <"$program/flirtdex-cli.exe")" = "$version-$old_cli"
for _ in $(seq 300); do pgrep -f hold_file.exe >/dev/null || break; sleep 0.1; done

# Held open for two seconds: the retries outlast it.
(cd "$work" && wine "$work/hold_file.exe" "$(winpath "$program/assets/update_manifest.json")" 2000 >"$work/hold.out" &)
for _ in $(seq 100); do grep -q held "$work/hold.out" 2>/dev/null && break; sleep 0.1; done
status=0
started=$(date +%s%N)
update "etag:\"wine\"" || status=$?
echo "updater: status $status after $((($(date +%s%N) - started) / 1000000)) ms (the file was held for 2000 ms)," \
  "$(cat "$work/updater.out" "$work/updater.err" | tr -d '\r' | paste -sd' ')"
check "the updater installs the package" test "$status" = 0
check "the new manifest is in place" test "$(manifest_version)" = 9.9.9
check "the running program's files were replaced" cmp -s "$package/flirtdex-cli.exe" "$program/flirtdex-cli.exe"
check "the updater recorded the package" \
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); sys.exit(s["lastInstalledToken"] != "etag:\"wine\"")' "$data/update_state.json"
check "the data folder kept the journal" test "$(sql "SELECT count(*) FROM persons WHERE name='Zoë Ünal'")" = 1
check "the new command line runs" test -n "$(cli info)"
# The window still runs the old flirtdex.exe: it was moved aside, not overwritten.
check "the running program was moved aside" test -n "$(find "$program" -maxdepth 2 -path '*/update_backup_*/flirtdex.exe' -print -quit)"
echo "left in the program folder: $(cd "$program" && find . -maxdepth 2 -path './update_*' | paste -sd' ')"

# ---- A PIN through standard input ----------------------------------------------------------
# Setting the lock encrypts the journal's file anew: the window, which still
# holds it open, is closed first (Windows replaces no file another program has open).
wineserver -k 2>/dev/null || true
pin() { (cd "$program" && printf "$1" | wine "$program/flirtdex-cli.exe" --pin-stdin "${@:2}" 2>"$work/cli.err" | tr -d '\r'); }
check "a PIN is set through standard input" grep -q "PIN-Sperre ist aktiviert." <(pin '1234\n1234\n' pin set)
check "the right PIN opens the world" grep -q '"schemaVersion":13' <(pin '1234\n' info)
status=0
pin '9999\n' info >/dev/null || status=$?
check "a wrong PIN is refused" test "$status-$(tr -d '\r' <"$work/cli.err")" = "1-PIN ist nicht korrekt."

if ((failures)); then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "Every check passed under Wine."
