#!/usr/bin/env bash
# Setting the lock on a plain world, timed after the key file was derived
# (which runs on a worker): the whole conversion, and the part that holds the
# window's GUI thread (the safety backup, the encrypted copy, the rename); the
# pictures and the backups written before follow on a worker. Once with no
# backup before, once with one. Wall times, and the peak memory of the
# conversion alone.
# Usage: bench/conversion.sh BUILD_FOLDER [PERSONS MEDIA_FILES MEDIA_MB]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
persons=${2:-2000}
files=${3:-600}
megabytes=${4:-300}
driver="$build/bench/bench_backup"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "generating: $persons persons, $files media files, $megabytes MB"
"$driver" generate "$work/none" "$persons" "$files" "$megabytes"
cp -r "$work/none" "$work/one"
"$driver" export "$work/one" "$work/one/portable_data/backups/before.kfxbackup" >/dev/null
for world in none one; do
  cat "$work/$world"/portable_data/media/* >/dev/null  # warm cache
  "$driver" lock "$work/$world" >"$work/out.log"
  ms=$(awk '/operation_ms/ {printf "%.0f", $2}' "$work/out.log")
  gui=$(awk '/store_thread_ms/ {printf "%.0f", $2}' "$work/out.log")
  mb=$(awk '/peak_mb/ {printf "%.1f", $2}' "$work/out.log")
  echo "lock, backups before: $world   whole ${ms} ms   GUI thread ${gui} ms   peak ${mb} MB"
done
