#!/usr/bin/env bash
# Cost of one translated text: German pass-through, dictionary hit, rule-based
# rewrite, and the qsTr() path through the installed translator.
set -euo pipefail
build=${1:?build folder}
"$build/bench/bench_l10n" --benchmark_min_time=0.2
