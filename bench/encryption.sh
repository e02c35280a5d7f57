#!/usr/bin/env bash
# The encrypted journal beside the plain one, in the same run: the record and
# analysis reads, a page's first read and the opening, each as the ratio
# encrypted ÷ plain (goal: at most 1.5), and the encrypted opening with its
# key derivation in milliseconds (goal: under 1,500). Processor time of the
# process; the opening's wall time follows, since the key derivation is what
# a person waits for.
set -euo pipefail
build=${1:?build folder}
bench="$build/bench/bench_encryption"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --generate "$work/journals" >/dev/null
export FLIRTDEX_BENCH_JOURNALS="$work/journals"
"$bench" --benchmark_min_time=0.5 --benchmark_repetitions=3 --benchmark_format=json \
  --benchmark_out="$work/encryption.json" --benchmark_out_format=json >/dev/null

python3 - "$work" "$(dirname "$0")" <<'PY'
import sys

work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import sqlite_tool

import re
cpu, wall = sqlite_tool.best_runs(f"{work}/encryption.json")
# The opening and the first read run a fixed number of times: their names
# carry it.
cpu = {re.sub(r"/iterations:\d+$", "", name): ms for name, ms in cpu.items()}
wall = {re.sub(r"/iterations:\d+$", "", name): ms for name, ms in wall.items()}
print(f"{'operation':<18}{'plain ms':>10}{'encrypted ms':>14}{'ratio':>8}  goal <= 1.5")
for name in ["persons", "persons_ranking", "events", "flirtdex", "search",
             "compatibility", "ranking_30", "interview", "first_read", "opening"]:
    plain, encrypted = cpu[name + "/plain"], cpu[name + "/encrypted"]
    ratio = encrypted / plain if plain > 0 else float("inf")
    # The opening's goal is its time: the key derivation alone costs far more
    # than a plain opening, by design.
    verdict = "(goal below)" if name == "opening" else ("ok" if ratio <= 1.5 else "OVER")
    print(f"{name:<18}{plain:>10.2f}{encrypted:>14.2f}{ratio:>8.2f}  {verdict}")
opening = wall["opening/encrypted"]
print(f"encrypted opening with its key derivation: {opening:.0f} ms wall "
      f"(goal < 1500: {'ok' if opening < 1500 else 'OVER'}); plain {wall['opening/plain']:.0f} ms")
PY
