#!/usr/bin/env bash
# Runs every benchmark the build produced. Usage: run-bench.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
found=0
while IFS= read -r bench; do
  found=1
  echo "== $(basename "$bench")"
  QT_QPA_PLATFORM=offscreen "$bench"
done < <(find "$build/bench" -type f -executable -name 'bench_*' 2>/dev/null | sort)
[ "$found" = 1 ] || echo "run-bench: no benchmark was built"
