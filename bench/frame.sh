#!/usr/bin/env bash
# The window's figures, in one run under one X server:
# - first frame: from process start to the first frame of the start-up screen,
#   against a minimal Qt Quick window with one text started the same way
#   (goal: within 2x);
# - the longest gap between two frames of the start-up screen while a world
#   of 2,000 persons opens, over its whole 3 seconds (goal: no gap above 50 ms);
# - the time one change of the counter takes to rebuild the window frame and
#   the ten page frames.
set -euo pipefail
build=${1:?build folder}
probe=$(cd "$build" && pwd)/bench/frame_probe
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/portable/assets" "$work/assets"
QT_QPA_PLATFORM=offscreen "$probe" generate "$work" 2>/dev/null

measure() {  # prints the first frame in ms after the launch
  local start end
  start=$(date +%s%3N)
  end=$("$@" 2>/dev/null | awk '/first_frame_epoch_ms/ {print $2}')
  echo $((end - start))
}

xvfb-run -a -s "-screen 0 1280x820x24" bash -c "
  set -e
  best_min=999999; best_app=999999
  for i in 1 2 3 4 5; do
    m=\$( $(declare -f measure); measure '$probe' minimal )
    a=\$( $(declare -f measure); measure '$probe' app '$work' )
    [ \$m -lt \$best_min ] && best_min=\$m
    [ \$a -lt \$best_app ] && best_app=\$a
  done
  echo \"first frame, minimal Qt Quick window: \$best_min ms (best of 5)\"
  echo \"first frame, start-up screen:         \$best_app ms (best of 5)\"
  awk -v a=\$best_app -v m=\$best_min 'BEGIN { printf \"ratio: %.2f (goal: at most 2)\\n\", a / m }'
  '$probe' app '$work' 2>/dev/null | awk '/longest_gap_ms/ {print \"longest frame gap while opening 2,000 persons: \" \$2 \" ms (goal: at most 50)\"} /longest_gap_ends_at_ms/ {print \"  (it ends \" \$2 \" ms after the window was created; \" \$4 \" frames drawn while opening)\"} /longest_stall_ms/ {print \"longest block of the GUI thread while opening: \" \$2 \" ms (4 ms heartbeat)\"} /rebuild_ms/ {print \"one change of the counter, window and ten page frames: \" \$2 \" ms\"}'
"
