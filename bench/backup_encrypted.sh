#!/usr/bin/env bash
# Backup export and restore of an encrypted world against the same world
# plain, in the same run: two copies of one generated journal, one sealed
# (a key file, every picture encrypted), each exported and then restored from
# its own backup. Prints wall times, the ratio encrypted ÷ plain and the peak
# memory of each operation alone (the world is unlocked before it starts).
# Then the lock set on the plain world, timed after the key file was derived
# (which runs on a worker): the whole conversion, and the part that holds the
# window's GUI thread (safety backup, encrypted copy, rename; the pictures and
# the backups written before follow on a worker).
# Usage: bench/backup_encrypted.sh BUILD_FOLDER [PERSONS MEDIA_FILES MEDIA_MB]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
persons=${2:-2000}
files=${3:-600}
megabytes=${4:-300}
driver="$build/bench/bench_backup"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "generating: $persons persons, $files media files, $megabytes MB"
"$driver" generate "$work/plain" "$persons" "$files" "$megabytes"
cp -r "$work/plain" "$work/sealed"
"$driver" seal "$work/sealed"
cat "$work"/plain/portable_data/media/* "$work"/sealed/portable_data/media/* >/dev/null  # warm cache

# Runs one operation; sets ms (the operation's wall time) and mb (its peak).
run() {
  "$driver" "$@" >"$work/out.log"
  ms=$(awk '/operation_ms/ {print $2}' "$work/out.log")
  mb=$(awk '/peak_mb/ {printf "%.1f", $2}' "$work/out.log")
}
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

run export "$work/plain" "$work/plain.kfxbackup";   plain_export=$ms plain_export_mb=$mb
run export "$work/sealed" "$work/sealed.kfxbackup"; sealed_export=$ms sealed_export_mb=$mb
run restore "$work/plain" "$work/plain.kfxbackup";   plain_restore=$ms plain_restore_mb=$mb
run restore "$work/sealed" "$work/sealed.kfxbackup"; sealed_restore=$ms sealed_restore_mb=$mb
# The sealed backup into another world: one Argon2id derivation of the PIN
# (256 MiB) and every picture decrypted on the way in.
"$driver" generate "$work/other" 0 0 0
run restore "$work/other" "$work/sealed.kfxbackup" 4711; foreign_restore=$ms foreign_restore_mb=$mb

printf '%-8s %12s %12s %7s %10s %10s\n' "" "plain (ms)" "sealed (ms)" "ratio" "plain MB" "sealed MB"
printf '%-8s %12.0f %12.0f %7s %10s %10s\n' export "$plain_export" "$sealed_export" \
  "$(ratio "$sealed_export" "$plain_export")" "$plain_export_mb" "$sealed_export_mb"
printf '%-8s %12.0f %12.0f %7s %10s %10s\n' restore "$plain_restore" "$sealed_restore" \
  "$(ratio "$sealed_restore" "$plain_restore")" "$plain_restore_mb" "$sealed_restore_mb"
printf '%-8s %12s %12.0f %7s %10s %10s\n' foreign - "$foreign_restore" \
  "$(ratio "$foreign_restore" "$plain_restore")" - "$foreign_restore_mb"
echo "foreign: the sealed backup restored into another (plain) world with the PIN"
echo "goals: export and restore encrypted within 2x of plain, peak memory under 100 MB"

# The plain world holds its backup from above (and restore's safety backup):
# the lock encrypts them too.
older=$(ls "$work/plain/portable_data/backups" | wc -l)
run lock "$work/plain"
gui=$(awk '/store_thread_ms/ {printf "%.0f", $2}' "$work/out.log")
echo "lock with $older older backups: whole ${ms%.*} ms, GUI thread ${gui} ms, peak ${mb} MB"
