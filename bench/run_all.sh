#!/usr/bin/env bash
# Runs every benchmark script in this folder with the given build folder.
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
for script in "$here"/*.sh; do
  [ "$(basename "$script")" = run_all.sh ] && continue
  echo "== $(basename "$script" .sh)"
  bash "$script" "$build"
done
