# Sourced by the benchmark scripts. Processor times on a shared machine move
# from run to run, and a tenfold journal no longer fits the processor's caches;
# the instructions an operation executes do neither. Counted under callgrind,
# one run of each size shows whether the work itself grows linearly.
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
  local out counts=()
  out=$(mktemp -d)
  for run in "$small" "$large"; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$run" --toggle-collect="$function" \
      "$bench" --benchmark_filter="^${run}\$" --benchmark_min_time=0.000001 >/dev/null 2>&1
    counts+=("$(sed -n 's/^summary: //p' "$out/$run")")
  done
  rm -rf "$out"
  awk -v label="$label" -v small="${counts[0]}" -v large="${counts[1]}" -v st="$small_text" -v lt="$large_text" \
    'BEGIN { printf "%s instructions: %.1f M at %s, %.1f M at %s, growth %.2fx\n",
             label, small / 1e6, st, large / 1e6, lt, large / small }'
}
