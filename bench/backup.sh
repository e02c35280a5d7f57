#!/usr/bin/env bash
# Backup export, inspection and CSV import against reference tools in the same
# run: Info-ZIP's zip -r -6 plus sha256sum, unzip -t plus sha256sum, and the
# sqlite3 tool's .import. Prints wall times, ratios and peak memory.
# Usage: bench/backup.sh BUILD_FOLDER [PERSONS MEDIA_FILES MEDIA_MB CSV_LINES]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
persons=${2:-600}
files=${3:-600}
megabytes=${4:-300}
lines=${5:-20000}
driver="$build/bench/bench_backup"
for tool in zip unzip sha256sum sqlite3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
world="$work/world"
data="$world/portable_data"

now() { date +%s.%N; }
# Runs a command under /usr/bin/time -v; sets wall (seconds) and rss (MB).
measure() {
  local log="$work/time.log" start end
  start=$(now)
  /usr/bin/time -v -o "$log" "$@" >"$work/out.log"
  end=$(now)
  wall=$(awk "BEGIN {print $end - $start}")
  rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$log")
}
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
since() { awk "BEGIN {print $(now) - $1}"; }

echo "generating: $persons persons, $files media files, $megabytes MB"
"$driver" generate "$world" "$persons" "$files" "$megabytes"
largest=$(find "$data/media" -type f -printf '%s\n' | sort -n | tail -1)
largest_mb=$(awk "BEGIN {printf \"%.1f\", $largest / 1048576}")
cat "$data"/media/* >/dev/null  # both sides start from a warm cache

# Export: the whole journal (data and media) with checksums of every file.
ref_start=$(now)
(cd "$data" && zip -q -r -6 "$work/reference.zip" flirtdex.sqlite media && find media -type f -print0 | xargs -0 sha256sum >/dev/null)
ref_export=$(since "$ref_start")
measure "$driver" export "$world" "$work/backup.kfxbackup"
export_wall=$wall export_rss=$rss

# Inspection: decompress, check and hash every entry.
ref_start=$(now)
unzip -tq "$work/reference.zip" >/dev/null && (cd "$data" && find media -type f -print0 | xargs -0 sha256sum >/dev/null)
ref_inspect=$(since "$ref_start")
measure "$driver" inspect "$world" "$work/backup.kfxbackup"
inspect_wall=$wall inspect_rss=$rss

# CSV import of new persons into a fresh world.
"$driver" csv "$work/list.csv" "$lines"
fresh="$work/fresh"
"$driver" generate "$fresh" 0 0 0 >/dev/null
# The reference loads the same rows into the persons table of an identical world:
# .import into a staging table, then one INSERT … SELECT that makes identifiers,
# aliases and timestamps and looks up the statuses, with foreign keys on, as the
# program's import does.
cp -r "$fresh" "$work/reference-world"
ref_start=$(now)
sqlite3 "$work/reference-world/portable_data/flirtdex.sqlite" "PRAGMA foreign_keys = ON;" \
  "CREATE TEMP TABLE persons_import(name TEXT, ort TEXT, status TEXT);" \
  ".import --csv --skip 1 $work/list.csv persons_import" \
  "BEGIN; INSERT INTO persons(id,alias,name,location,status_id,created_at,updated_at)
     SELECT u, '_anonymous_' || u, trim(name), nullif(trim(ort),''),
            (SELECT s.id FROM statuses s WHERE lower(s.name)=lower(trim(status)) LIMIT 1),
            strftime('%Y-%m-%dT%H:%M:%f','now','localtime'), strftime('%Y-%m-%dT%H:%M:%f','now','localtime')
     FROM (SELECT lower(hex(randomblob(16))) AS u, * FROM persons_import); COMMIT;"
ref_import=$(since "$ref_start")
measure "$driver" import "$fresh" "$work/list.csv"
import_wall=$wall import_rss=$rss
import_op=$(awk '/operation_ms/ {print $2}' "$work/out.log")
grep -q "imported $lines " "$work/out.log" || { echo "CSV import did not import every line" >&2; cat "$work/out.log"; exit 1; }

printf '%-8s %10s %10s %7s %10s\n' "" "ours (s)" "ref (s)" "ratio" "peak MB"
printf '%-8s %10.2f %10.2f %7s %10s\n' export "$export_wall" "$ref_export" "$(ratio "$export_wall" "$ref_export")" "$export_rss"
printf '%-8s %10.2f %10.2f %7s %10s\n' inspect "$inspect_wall" "$ref_inspect" "$(ratio "$inspect_wall" "$ref_inspect")" "$inspect_rss"
printf '%-8s %10.3f %10.3f %7s %10s\n' import "$import_wall" "$ref_import" "$(ratio "$import_wall" "$ref_import")" "$import_rss"
echo "import operation alone: ${import_op} ms; largest media file: ${largest_mb} MB"
echo "goals: export and inspect within 1.2x, import within 3x, peak memory under 100 MB + ${largest_mb} MB"
