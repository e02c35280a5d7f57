#!/usr/bin/env bash
# The analyses against the sqlite3 tool running the same statements on the same
# journal file, in the same run: the compatibility analysis on 200 and 2,000
# persons (time per person, growth, goal <= 11 times), the ranking with a
# 30-day period, the interview analysis, the dashboard and the achievements
# (goal: each at most 2 times the tool). The analysis reads each table once for
# all persons; the tool also runs the per-person form (six reads per person) on
# the 200-person journal for reference. Times are processor time (user +
# system), and each side's best of several runs, so other load on a shared
# machine distorts the ratios as little as it can.
set -euo pipefail
build=${1:?build folder}
bench="$build/bench/bench_analyses"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --generate "$work/large" 2000 >/dev/null
"$bench" --generate "$work/small" 200 >/dev/null
# The benchmark program and the growth rounds below find the journals here.
export FLIRTDEX_BENCH_JOURNAL="$work/large" FLIRTDEX_BENCH_JOURNAL_SMALL="$work/small"
"$bench" --benchmark_min_time=0.5 --benchmark_repetitions=5 --benchmark_format=json \
  --benchmark_out="$work/store.json" --benchmark_out_format=json >/dev/null

for name in compatibility ranking interview dashboard achievements; do
  "$bench" --sql "$name" "$work/large" >"$work/$name.sql"
done
"$bench" --sql compatibility "$work/small" >"$work/compatibility_small.sql"
"$bench" --sql compatibility_per_person "$work/small" >"$work/per_person_small.sql"

python3 - "$work" "$(dirname "$0")" "$bench" <<'PY'
import sys

work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import sqlite_tool

store, _ = sqlite_tool.best_runs(f"{work}/store.json")

def tool_ms(journal, name):
    database = f"{work}/{journal}/portable_data/flirtdex.sqlite"
    return sqlite_tool.tool_ms(database, "", open(f"{work}/{name}.sql").read(), 100)

print(f"{'operation':<22}{'store ms':>10}{'sqlite3 ms':>12}{'ratio':>8}  goal <= 2")
rows = [("compatibility_2000", "large", "compatibility"), ("compatibility_200", "small", "compatibility_small"),
        ("ranking_30", "large", "ranking"), ("interview", "large", "interview"),
        ("dashboard", "large", "dashboard"), ("achievements", "large", "achievements")]
for bench_name, journal, sql_name in rows:
    ours, theirs = store[bench_name], tool_ms(journal, sql_name)
    ratio = ours / theirs if theirs > 0 else float("inf")
    print(f"{bench_name:<22}{ours:>10.2f}{theirs:>12.2f}{ratio:>8.2f}  {'ok' if ratio <= 2 else 'OVER'}")

# The growth from the best of the repetitions above and of eight further rounds
# that run both sizes one after the other.
sqlite_tool.interleaved_best(sys.argv[3], ["compatibility_200", "compatibility_2000"], 8, store)
small, large = store["compatibility_200"], store["compatibility_2000"]
print(f"compatibility per person: {small / 200 * 1000:.1f} us at 200 persons, {large / 2000 * 1000:.1f} us at 2,000")
growth = large / small
print(f"compatibility growth 200 -> 2,000 persons: {growth:.2f}x  goal <= 11  {'ok' if growth <= 11 else 'OVER'}")
per_person = tool_ms("small", "per_person_small")
print(f"sqlite3 tool, six reads per person, 200 persons: {per_person:.2f} ms "
      f"(store analysis {small:.2f} ms, ratio {small / per_person:.2f})")
PY

source "$(dirname "$0")/instruction_growth.bash"
instruction_growth compatibility 'flirtdex::AppDatabase::compatibilityAnalysis()' "$bench" \
  compatibility_200 "200 persons" compatibility_2000 "2,000"
