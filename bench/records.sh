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
FLIRTDEX_BENCH_JOURNAL="$work/standard" FLIRTDEX_BENCH_JOURNAL_LARGE="$work/large" \
  "$bench" --benchmark_min_time=0.5 --benchmark_repetitions=3 --benchmark_format=json \
  --benchmark_out="$work/store.json" --benchmark_out_format=json >/dev/null

for name in persons persons_ranking events flirtdex search rewards; do
  "$bench" --sql "$name" >"$work/$name.sql"
done

python3 - "$work" <<'PY'
import json, resource, subprocess, sys, time

work = sys.argv[1]
database = f"{work}/standard/portable_data/flirtdex.sqlite"
runs = json.load(open(f"{work}/store.json"))["benchmarks"]
# Each operation's best of its runs: other load on a shared machine only ever
# adds time.
store, store_wall = {}, {}
for b in runs:
    if b.get("run_type", "iteration") == "iteration" and b["cpu_time"] < store.get(b["run_name"], float("inf")):
        store[b["run_name"]], store_wall[b["run_name"]] = b["cpu_time"], b["real_time"]

def tool_seconds(sql_text, repeats, database=database):
    """Run the SQL `repeats` times in one sqlite3 process, output discarded."""
    params = "".join(line + "\n" for line in sql_text.splitlines() if line.startswith(".param"))
    query = "\n".join(line for line in sql_text.splitlines() if not line.startswith(".param"))
    # The tool gets the page cache the store's connection has, so both read
    # the journal from memory and neither pays for reading the file again.
    script = ".output /dev/null\nPRAGMA cache_size = -65536;\n" + params + (query + "\n") * repeats
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(["sqlite3", database], input=script.encode(), check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

def tool_ms(name, database=database):
    sql_text = open(f"{work}/{name}.sql").read()
    # Start-up and opening cost is measured with zero repeats and taken off.
    base = min(tool_seconds(sql_text, 0, database) for _ in range(3))
    once = tool_seconds(sql_text, 1, database) - base
    repeats = max(3, min(200, int(1.0 / max(once, 1e-4))))
    best = min(tool_seconds(sql_text, repeats, database) for _ in range(3))
    return (best - base) / repeats * 1000.0

print(f"{'operation':<18}{'store ms':>10}{'sqlite3 ms':>12}{'ratio':>8}  goal <= 1.5   (store wall ms)")
for name in ["persons", "persons_ranking", "events", "flirtdex", "search", "rewards"]:
    ours, theirs = store[name], tool_ms(name)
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
for name in ["persons", "persons_ranking"]:
    growth = store[name + "_x10"] / store[name]
    tool_growth = tool_ms(name, large) / tool_ms(name)
    print(f"{name + ' x10':<18}{store[name + '_x10']:>10.2f}  growth {growth:.2f}x  "
          f"goal <= 11  {'ok' if growth <= 11 else 'OVER'}   (sqlite3 tool on the same files: {tool_growth:.2f}x)")
PY

source "$(dirname "$0")/instruction_growth.bash"
export FLIRTDEX_BENCH_JOURNAL="$work/standard" FLIRTDEX_BENCH_JOURNAL_LARGE="$work/large"
instruction_growth persons_ranking 'flirtdex::AppDatabase::persons(QString const&, bool)' "$bench" \
  persons_ranking "2,000 persons" persons_ranking_x10 "20,000"
