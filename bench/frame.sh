#!/usr/bin/env bash
# The window's figures, in one run under one X server:
# - first frame: from process start to the first frame of the start-up screen,
#   against a minimal Qt Quick window with one text started the same way
#   (goal: within 2x);
# - the longest gap between two frames while a world of 2,000 persons opens
#   behind the start-up screen, over its whole 3 seconds (goal: at most 50 ms);
# - the longest gap through the hand-over: the cross-fade to the application
#   and its first second (goal: at most 50 ms);
# - the people page's first opening, a re-sort and a new filter over 2,000
#   persons: GUI thread processor time, wall time and the longest time the
#   GUI thread was blocked in one piece (goal: 16 ms each);
# - scrolling the people list at 60 rows a second for 3 seconds: the longest
#   frame gap and GUI thread block (goal: at most 25 ms);
# - the timeline's first opening, the rating filter, the order by rating,
#   folding a year and a new entry over 40,000 events of 2,000 persons (same
#   figures and goal), and the time from the opening until its first entries
#   are on screen;
# - the interview page switching to a person with all 50 answers and back
#   (same figures and goal);
# - the first visit of each other page: building it, its read and showing it
#   (same figures and goal);
# - the rankings page with a comparison period over a year of daily snapshots:
#   choosing a period and one saved rating while it is shown (same figures
#   and goal);
# - opening the pages shown on top of the window (ranking profile, person,
#   compatibility, interview analysis, store) and the store's reload after a
#   saved rating: the same figures and goal;
# - the cost of one saved rating while each of the ten pages is shown: GUI
#   thread processor time and wall time until its queue is empty, highest of
#   10 changes (goal: at most one frame, 16 ms);
# - what drawing the statistics page's two charts adds to a frame: the page
#   drawn frame after frame with them and with them transparent, processor
#   time of the GUI thread and the thread that draws per frame, from a try in
#   which both ran at about the same frame rate (goal: under 4 ms).
# - a backup export and its restore from the backup page with BACKUP_MB
#   (default 300) megabytes of pictures beside the journal: the longest frame
#   gap and GUI thread block while each runs, and the GUI thread's processor
#   time within that block (goal: at most 16 ms; 0 skips it). The page is drawn
#   frame after frame; the same figures for 10 seconds of it alone come first,
#   as what drawing costs on this machine without any work beside it.
# With LARGE=1 the interactions are measured once more over a journal ten
# times as large, 20,000 persons and 400,000 events (goal: at most 48 ms of
# GUI thread time, three frames); generating it and the run take minutes.
# Each run ends with the process's peak memory, after every page was visited.
# The start-up runs RUNS times (default 5) on copies of the same world, each
# copy twice: its first start (welcome dialog, first body count check with its
# write) and the next, normal start. The gaps are given as lowest, median and
# highest run, since the machine's other work shows in single runs.
# FRAME_PROBE_GAPS=1 lists every gap above 16 ms; with FRAME_PROBE_START_ONLY=1 the
# probe stops after the start-up figures, and with FRAME_PROBE_ONLY=overlays
# (rankings, timeline, charts, pages, people) it measures only the pages opened
# on top (the rankings with a period, the timeline, the statistics charts'
# drawing, the first visits, the people page).
set -euo pipefail
build=${1:?build folder}
runs=${RUNS:-5}
probe=$(cd "$build" && pwd)/bench/frame_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/model"
cp -r "$build/portable/assets" "$work/model/assets"
QT_QPA_PLATFORM=offscreen "$probe" generate "$work/model" 2>/dev/null
if [[ ${LARGE:-0} == 1 ]]; then
  mkdir "$work/large"
  cp -r "$build/portable/assets" "$work/large/assets"
  QT_QPA_PLATFORM=offscreen "$probe" generate "$work/large" 20000 2>/dev/null
fi
backup_mb=${BACKUP_MB:-300}
if ((backup_mb > 0)); then
  cp -r "$work/model" "$work/pictures"
  QT_QPA_PLATFORM=offscreen "$probe" media "$work/pictures" "$backup_mb" 2>/dev/null
fi

cat > "$work/inside.sh" <<'EOF'
set -euo pipefail
probe=$1 work=$2 runs=$3
first_frame() {  # ms from the launch to the first frame
  local start end
  start=$(date +%s%3N)
  end=$("$@" 2>/dev/null | awk '/first_frame_epoch_ms/ {print $2}')
  echo $((end - start))
}
best_min=999999 best_app=999999
for i in 1 2 3 4 5; do
  m=$(first_frame "$probe" minimal)
  rm -rf "$work/world" && cp -r "$work/model" "$work/world"
  a=$(first_frame "$probe" app "$work/world")
  ((m < best_min)) && best_min=$m
  ((a < best_app)) && best_app=$a
done
echo "first frame, minimal Qt Quick window: $best_min ms (best of 5)"
echo "first frame, start-up screen:         $best_app ms (best of 5)"
awk -v a="$best_app" -v m="$best_min" 'BEGIN { printf "ratio: %.2f (goal: at most 2)\n", a / m }'
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/world" && cp -r "$work/model" "$work/world"
  for start in first next; do
    "$probe" app "$work/world" 2>&1 >"$work/$start$i.txt" | sed "s/^/$start start: /" | grep 'start: gap' >&2 || true
  done
done
spread() {  # lowest / median / highest of one figure over the runs
  awk -v key="$2" '$1 == key {print $2}' "$work/$1"*.txt | sort -n |
    awk '{v[NR] = $1} END {printf "%3.0f / %3.0f / %3.0f ms", v[1], v[int((NR + 1) / 2)], v[NR]}'
}
echo "longest frame gap (lowest / median / highest of $runs runs; goal: at most 50 ms)"
for start in first next; do
  echo "  $start start, while opening 2,000 persons: $(spread $start opening_gap_ms)"
  echo "  $start start, through the hand-over:       $(spread $start handover_gap_ms)"
  echo "  $start start, longest GUI thread block:    $(spread $start longest_stall_ms) (4 ms heartbeat)"
done
# The interactions' figures of one run: FILE, the journal's persons and events.
interactions() {
  local file=$1 persons=$2 events=$3 goal=$4
  echo "people page with $persons persons (GUI thread ms, wall ms, longest GUI block ms; goal: at most $goal ms)"
  awk '/^people_ms/ {printf "  %-13s %6.2f  %6.2f  %6.2f\n", $2, $3, $5, $7}' "$file"
  awk '/^scroll_ms/ {printf "  scrolled %s rows at 60 a second: %s frames, longest gap %s ms, longest GUI block %s ms (goal: at most 25 ms)\n", $3, $5, $7, $9}' "$file"
  echo "timeline with $events events over $persons persons (GUI thread ms, wall ms, longest GUI block ms; goal: at most $goal ms)"
  awk '/^timeline_ms/ {printf "  %-13s %6.2f  %6.2f  %6.2f\n", $2, $3, $5, $7}' "$file"
  awk '/^timeline_shown_ms/ {printf "  its first entries on screen after %.0f ms\n", $3}' "$file"
  echo "rankings with a period over 365 daily snapshots of $persons persons (GUI thread ms, wall ms, longest GUI block ms; goal: at most $goal ms)"
  awk '/^rankings_ms/ {printf "  %-13s %6.2f  %6.2f  %6.2f\n", $2, $3, $5, $7}' "$file"
  echo "interview page switching between persons with 50 and 25 answers (GUI thread ms, wall ms, longest GUI block ms; goal: at most $goal ms)"
  awk '/^interview_ms/ {printf "  %-13s %6.2f  %6.2f  %6.2f\n", $2, $3, $5, $7}' "$file"
  echo "first visit of the other pages with $persons persons (GUI thread ms, wall ms, longest GUI block ms; goal: at most $goal ms)"
  awk '/^open_ms/ {printf "  %-13s %6.2f  %6.2f  %6.2f\n", $2, $3, $5, $7}' "$file"
  echo "pages opened on top of the window, with $persons persons (GUI thread ms, wall ms, longest GUI block ms; goal: at most $goal ms)"
  awk '/^overlay_ms/ {printf "  %-30s %6.2f  %6.2f  %6.2f\n", $2, $3, $5, $7}' "$file"
  echo "one saved rating with $persons persons, by page shown (GUI thread ms, wall ms; goal: at most $goal ms)"
  awk '/^change_cost_ms/ {printf "  %-13s %6.2f  %6.2f\n", $2, $3, $5}' "$file"
  awk -v persons="$persons" '/^chart_ms/ {printf "drawing the statistics charts with %s persons: %.2f ms per frame (%.2f with them, %.2f without; goal: under 4 ms)\n", persons, $3, $5, $9}' "$file"
  awk '/^peak_memory_mb/ {printf "peak memory after visiting every page: %d MB\n", $2}' "$file"
}
interactions "$work/next0.txt" 2,000 40,000 16
if [[ -d "$work/large" ]]; then
  # The ten times larger journal: its first start writes the marks of a
  # first start, the next one is measured.
  for start in first next; do
    "$probe" app "$work/large" >"$work/large_$start.txt" 2>/dev/null
  done
  interactions "$work/large_next.txt" 20,000 400,000 48
fi
EOF
cat >> "$work/inside.sh" <<'EOF'
if [[ -d "$work/pictures" ]]; then
  "$probe" backup "$work/pictures" 2>/dev/null >"$work/backup.txt"
  echo "backup page with 2,000 persons and $4 MB of pictures (seconds, frames, longest frame gap ms, longest GUI block ms, GUI thread ms within it; goal: at most 16 ms)"
  awk '/^backup_ms/ {printf "  %-8s %5.1f s  %5d  %7.1f  %7.1f  %5.1f\n", $2, $4, $6, $8, $10, $12}' "$work/backup.txt"
fi
EOF
xvfb-run -a -s "-screen 0 1280x820x24" bash "$work/inside.sh" "$probe" "$work" "$runs" "$backup_mb"
