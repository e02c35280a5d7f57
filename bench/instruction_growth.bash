# Sourced by the benchmark scripts. Processor times on a shared machine move
# from run to run, and a tenfold journal no longer fits the processor's caches;
# the instructions an operation executes do neither. Counted under callgrind,
# one run of each size shows whether the work itself grows linearly, and how
# the data reads that miss a simulated cache of the size of this processor's
# per-core second-level cache grow: the part of the time that the work alone
# does not explain.
#
#   instruction_growth LABEL FUNCTION BENCH SMALL_RUN SMALL_TEXT LARGE_RUN LARGE_TEXT
#
# counts what FUNCTION (a demangled name) executes in the benchmark runs
# SMALL_RUN and LARGE_RUN of the program BENCH, whose journals the caller has
# put into the environment, and prints both counts and their ratio.
instruction_growth() {
  local label=$1 function=$2 bench=$3 small=$4 small_text=$5 large=$6 large_text=$7
  if ! command -v valgrind >/dev/null; then
    echo "$label instructions: valgrind not installed, not counted"
    return
  fi
  local out cache counts=()
  out=$(mktemp -d)
  cache=$(getconf LEVEL2_CACHE_SIZE 2>/dev/null || true)
  [[ $cache =~ ^[1-9][0-9]*$ ]] || cache=2097152
  for run in "$small" "$large"; do
    valgrind --tool=callgrind --cache-sim=yes --LL="$cache,16,64" --callgrind-out-file="$out/$run" \
      --toggle-collect="$function" "$bench" --benchmark_filter="^${run}\$" --benchmark_min_time=0.000001 \
      >/dev/null 2>&1
    # The events are Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw: instructions and
    # data reads that miss the last-level cache.
    counts+=("$(sed -n 's/^summary: //p' "$out/$run")")
  done
  rm -rf "$out"
  awk -v label="$label" -v small="${counts[0]}" -v large="${counts[1]}" -v st="$small_text" -v lt="$large_text" \
    -v cache="$cache" 'BEGIN {
      split(small, s, " "); split(large, l, " ")
      printf "%s instructions: %.1f M at %s, %.1f M at %s, growth %.2fx\n", label, s[1] / 1e6, st, l[1] / 1e6, lt, l[1] / s[1]
      printf "%s data reads missing a %d KB cache: %.1f k at %s, %.1f k at %s, growth %.2fx\n",
             label, cache / 1024, s[8] / 1e3, st, l[8] / 1e3, lt, (s[8] > 0 ? l[8] / s[8] : 0)
    }'
}
