#!/usr/bin/env bash
# Crash injection, the long run: add-person, import-csv of 20,000 rows, and
# backup export and restore with media, each killed with SIGKILL at KILLS
# moments (default 240, so that 200 or more are kills: a run may end before
# its moment by time comes), half spread by time and half by the count of
# file-changing calls. After every kill the database must pass its integrity
# check, the world must open, the operation must be all or nothing as the user
# sees it, and its next run must succeed. The crash test is built in the test
# build folder ($CRASH_TEST_BUILD, default build): the benchmark build has no
# tests. Prints the kills survived per operation.
# Usage: bench/crash.sh [BENCH_BUILD_FOLDER (unused)] [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${2:-240}
tests=${CRASH_TEST_BUILD:-build}
cmake -S . -B "$tests" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tests" -j "$(nproc)" --target test_crash >/dev/null
start=$(date +%s)
status=0
FLIRTDEX_CRASH_KILLS=$kills "$tests/tests/test_crash" --gtest_brief=1 || status=$?
echo "crash injection: $kills kills per operation, $(( $(date +%s) - start )) s, exit $status"
exit "$status"
