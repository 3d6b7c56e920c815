#!/usr/bin/env bash
# Builds the optimised benchmark preset and runs every benchmark suite under bench/. Arguments go
# to each benchmark executable (for example --benchmark_filter=Tween).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
for suite in build/bench/bench/*_bench; do
  [ -x "$suite" ] || continue
  echo "== ${suite##*/}"
  "$suite" "$@"
done
