#!/usr/bin/env bash
# The record queries of the store against the sqlite3 tool running the same SQL
# on the same journal file, in the same run. Prints each operation's time, the
# tool's time and their ratio (goal: at most 1.5), and how the person list grows
# from 2,000 to 20,000 persons (goal: at most 11 times). Times are processor
# time (user + system) of the process, so that other load on a shared machine
# does not distort the ratios; wall-clock times follow for reference.
set -euo pipefail
build=${1:?build folder}
bench="$build/bench/bench_records"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --generate "$work/standard" 1 >/dev/null
"$bench" --generate "$work/large" 10 >/dev/null
# The benchmark program and the growth rounds below find the journals here.
export FLIRTDEX_BENCH_JOURNAL="$work/standard" FLIRTDEX_BENCH_JOURNAL_LARGE="$work/large"
"$bench" --benchmark_min_time=0.5 --benchmark_repetitions=3 --benchmark_format=json \
  --benchmark_out="$work/store.json" --benchmark_out_format=json >/dev/null

for name in persons persons_ranking events flirtdex search search_like rewards; do
  "$bench" --sql "$name" >"$work/$name.sql"
done

python3 - "$work" "$(dirname "$0")" "$bench" <<'PY'
import sys

work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import sqlite_tool

database = f"{work}/standard/portable_data/flirtdex.sqlite"
store, store_wall = sqlite_tool.best_runs(f"{work}/store.json")

def tool_ms(name, database=database):
    """The parameters are set once; the query runs repeatedly."""
    lines = open(f"{work}/{name}.sql").read().splitlines()
    params = "".join(line + "\n" for line in lines if line.startswith(".param"))
    query = "\n".join(line for line in lines if not line.startswith(".param")) + "\n"
    return sqlite_tool.tool_ms(database, params, query, 200)

print(f"{'operation':<18}{'store ms':>10}{'sqlite3 ms':>12}{'ratio':>8}  goal <= 1.5   (store wall ms)")
tool = {name: tool_ms(name) for name in ["persons", "persons_ranking", "events", "flirtdex", "search", "search_like",
                                        "rewards"]}
for name, theirs in tool.items():
    ours = store[name]
    ratio = ours / theirs if theirs > 0 else float("inf")
    print(f"{name:<18}{ours:>10.2f}{theirs:>12.2f}{ratio:>8.2f}  {'ok  ' if ratio <= 1.5 else 'OVER'}"
          f"          ({store_wall[name]:.2f})")
print("query alone (statement stepped and every value read, no row maps), store ms:")
for name in ["persons_ranking", "events", "flirtdex", "search"]:
    alone = store[name + "_values_only"]
    print(f"  {name:<16}{alone:>10.2f}   rows add {store[name] - alone:.2f}")
alone_growth = store["persons_ranking_values_only_x10"] / store["persons_ranking_values_only"]
print(f"  persons_ranking x10 query alone {store['persons_ranking_values_only_x10']:.2f}, growth {alone_growth:.2f}x")
large = f"{work}/large/portable_data/flirtdex.sqlite"
# The growth from the best of the repetitions above and of eight further rounds
# that run both sizes one after the other.
sqlite_tool.interleaved_best(sys.argv[3], ["persons", "persons_x10", "persons_ranking", "persons_ranking_x10"], 8,
                             store)
for name in ["persons", "persons_ranking"]:
    growth = store[name + "_x10"] / store[name]
    tool_growth = tool_ms(name, large) / tool[name]
    print(f"{name + ' x10':<18}{store[name + '_x10']:>10.2f}  growth {growth:.2f}x  "
          f"goal <= 11  {'ok' if growth <= 11 else 'OVER'}   (sqlite3 tool on the same files: {tool_growth:.2f}x)")
PY

source "$(dirname "$0")/instruction_growth.bash"
instruction_growth persons_ranking 'flirtdex::AppDatabase::persons(QString const&, bool)' "$bench" \
  persons_ranking "2,000 persons" persons_ranking_x10 "20,000"
