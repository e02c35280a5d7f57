#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on a copy of its committed corpus, so the
# inputs it finds on the way do not pile up in the source tree. An input that
# fails is kept in FINDINGS/<target>/ (add it to the corpus once mended). The
# figures of the run are appended to FINDINGS/summary.txt.
# Usage: run_target.sh TARGET CORPUS SECONDS FINDINGS [libFuzzer options…]
set -euo pipefail
target=$1 corpus=$2 seconds=$3 findings=$4
shift 4
name=$(basename "$target")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$findings/$name"
cp -r "$corpus"/. "$work/corpus"/
status=0
"$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/$name/" "$@" "$work/corpus" >"$work/log" 2>&1 || status=$?
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
coverage=$(grep -o 'cov: [0-9]*' "$work/log" | tail -1 | cut -d' ' -f2)
line="$name: $seconds s, ${executions:-0} executions, coverage ${coverage:-0}, $(ls "$work/corpus" | wc -l) corpus inputs, exit $status"
echo "$line"
echo "$(date -u +%Y-%m-%dT%H:%M:%SZ) $line" >>"$findings/summary.txt"
if [ "$status" -ne 0 ]; then
  grep -v '^#[0-9]' "$work/log" | tail -60
fi
exit "$status"
