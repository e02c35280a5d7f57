#!/usr/bin/env bash
# First opening (creation, default data, questionnaire) and reopening of a world,
# against the sqlite3 tool running the same statements from a file, in one run.
set -euo pipefail
build=${1:?build folder}
driver="$build/bench/open_driver"
runs=${RUNS:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The statements of a first opening, taken from a world the program made:
# creation in one transaction, then the default data, then the questionnaire.
"$driver" "$work/model"
model="$work/model/portable_data/flirtdex.sqlite"
{
  echo "PRAGMA foreign_keys = ON;"
  echo "BEGIN EXCLUSIVE;"
  sqlite3 "$model" .schema
  echo "PRAGMA user_version = 13;"
  echo "COMMIT;"
  echo "BEGIN;"
  for table in rating_categories statuses event_types flirtdex_categories settings; do
    sqlite3 "$model" ".mode insert $table" "SELECT * FROM $table"
  done
  echo "COMMIT;"
  echo "BEGIN;"
  sqlite3 "$model" ".mode insert interview_questions" "SELECT * FROM interview_questions"
  echo "COMMIT;"
} > "$work/create.sql"

# Mean wall time of a command over $runs runs, in microseconds; $1 prepares each run.
measure() {
  local prepare=$1; shift
  local total=0
  for ((i = 0; i < runs; i++)); do
    eval "$prepare"
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    total=$((total + (end - start) / 1000))
  done
  echo $((total / runs))
}

first_ours=$(measure 'rm -rf "$work/p"' "$driver" "$work/p")
first_tool=$(measure 'rm -f "$work/t.sqlite"' sh -c "sqlite3 '$work/t.sqlite' < '$work/create.sql'")
reopen_ours=$(measure ':' "$driver" "$work/p")
reopen_tool=$(measure ':' sqlite3 "$work/t.sqlite" "PRAGMA user_version")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'first opening:  ours %6d us   sqlite3 tool %6d us   ratio %s (goal <= 2)\n' "$first_ours" "$first_tool" "$(ratio "$first_ours" "$first_tool")"
printf 'reopening:      ours %6d us   sqlite3 tool %6d us   ratio %s (goal <= 2)\n' "$reopen_ours" "$reopen_tool" "$(ratio "$reopen_ours" "$reopen_tool")"
