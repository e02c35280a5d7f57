#!/usr/bin/env bash
# Runs journeys of the end-to-end suite on the built program:
#   tests/e2e/run_journey.sh PORTABLE_FOLDER [JOURNEY …]
# Each run gets a virtual display of its own (1280×800; the X server picks a
# free number itself, so runs side by side never race for one) and its own
# session and accessibility bus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
portable=$(cd "$1" && pwd)
shift
export FLIRTDEX_PORTABLE="$portable" PYTHONDONTWRITEBYTECODE=1
work=$(mktemp -d)
trap 'kill "${xserver:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xserver" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(tr -d '\n' <"$work/display")"
# A German keyboard, as the program's users have: umlauts and ß are keys of
# their own, so xdotool types them without remapping the keyboard mid-word.
setxkbmap de
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  trap "kill $bus 2>/dev/null || true" EXIT
  cd "$0" && /usr/bin/python3 -W ignore::DeprecationWarning -m unittest -v "$@"' "$here" "${@:-journeys}"
