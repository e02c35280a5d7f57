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
