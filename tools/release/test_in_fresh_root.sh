#!/usr/bin/env bash
# test_in_fresh_root.sh ARCHIVE
#
# Unpacks the release archive into a fresh Debian 12 minbase root (no Qt, no X
# libraries, no fonts) and starts it there as an unprivileged user from a
# folder whose path has spaces: the command line's `info` and a backup round
# trip, then the program under the machine's Xvfb (its socket is the only thing
# shared with the root) until it draws its first frame. Needs root and the
# package mirror. The root is built once and kept in $FLIRTDEX_ROOT_CACHE.
set -euo pipefail

archive=$(realpath "$1")
cache=${FLIRTDEX_ROOT_CACHE:-/var/cache/flirtdex-release-test}
mirror=${FLIRTDEX_MIRROR:-http://deb.debian.org/debian}
pristine=$cache/bookworm-minbase

if [ ! -e "$pristine/.complete" ]; then
  echo "Building the Debian 12 minbase root in $pristine (once) …"
  rm -rf "$pristine"
  mkdir -p "$cache"
  debootstrap --variant=minbase bookworm "$pristine" "$mirror" >"$cache/debootstrap.log" 2>&1 \
    || { tail -20 "$cache/debootstrap.log" >&2; exit 1; }
  chroot "$pristine" useradd --create-home --uid 4711 tester
  touch "$pristine/.complete"
fi

# Every run starts from a copy of the pristine root, so nothing of an earlier
# run (a data folder, a half-unpacked archive) is left in it.
root=$cache/run
cleanup() {
  for mounted in "$root/tmp/.X11-unix" "$root/dev" "$root/proc"; do
    mountpoint -q "$mounted" && umount "$mounted"
  done
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  return 0
}
trap cleanup EXIT
cleanup
rm -rf "$root"
cp -a "$pristine" "$root"
mount --bind /proc "$root/proc"
mount --bind /dev "$root/dev"

# As the user unpacks it: into a folder of their own whose path has spaces.
home=/home/tester
place="$home/Meine Programme"
mkdir -p "$root$place" "$root$home/Zweite Kopie"
tar -C "$root$place" -xJf "$archive"
tar -C "$root$home/Zweite Kopie" -xJf "$archive"
chroot "$root" chown -R tester:tester "$home"
as_tester() { chroot --userspec=tester:tester "$root" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
program="$place/Kavalor_Flirtdex"
fail() { echo "FAILED: $*" >&2; exit 1; }

echo "== info"
as_tester "$program/flirtdex-cli" info | tee "$cache/info.json"
grep -q '"schemaVersion":13' "$cache/info.json" || fail "info shows no database of schema 13"

echo "== backup round trip into a second copy"
as_tester "$program/flirtdex-cli" add-person --name "Probe Person" --location "Köln"
backup=$(as_tester "$program/flirtdex-cli" backup export)
as_tester "$program/flirtdex-cli" backup inspect "$backup"
as_tester "$home/Zweite Kopie/Kavalor_Flirtdex/flirtdex-cli" backup restore "$backup"
as_tester "$home/Zweite Kopie/Kavalor_Flirtdex/flirtdex-cli" persons | grep -q '"Probe Person"' \
  || fail "the restored copy does not hold the person"

echo "== read-only place"
readonly_place="/opt/Nur lesbar"
mkdir -p "$root$readonly_place"
tar -C "$root$readonly_place" -xJf "$archive"
status=0
as_tester "$readonly_place/Kavalor_Flirtdex/flirtdex-cli" info 2>"$cache/readonly.txt" || status=$?
cat "$cache/readonly.txt"
[ "$status" -eq 1 ] && grep -q "konnte nicht angelegt werden" "$cache/readonly.txt" \
  || fail "a read-only folder does not say that the data folder cannot be made"

echo "== the window, until its first frame"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$cache/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
log=$cache/window.log
started=$(date +%s%N)
as_tester DISPLAY="$display" QT_LOGGING_RULES="qt.scenegraph.general=true;qt.scenegraph.time.renderloop=true" \
  timeout 60 "$program/flirtdex" >"$log" 2>&1 &
window=$!
until grep -q "Frame rendered" "$log"; do
  kill -0 "$window" 2>/dev/null || { cat "$log"; fail "the program ended before its first frame"; }
  sleep 0.01
done
first_frame=$((($(date +%s%N) - started) / 1000000))
sleep 3  # the start-up screen's texts, for the picture
import -window root -display "$display" "$cache/first_frame.png" 2>/dev/null || true
kill "$window"
wait "$window" || true
grep -v "Frame rendered" "$log"
grep -q "Loading backend software" "$log" || fail "the program did not fall back to the software renderer"
if grep -q "QML.*\(is not installed\|module .* not found\)" "$log"; then fail "a QML module is missing"; fi
echo "First frame after $first_frame ms (software rendering, unprivileged, path with spaces)."
echo "Picture: $cache/first_frame.png"
