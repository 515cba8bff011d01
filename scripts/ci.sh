#!/usr/bin/env bash
# What CI runs (`.ci/run`, `make ci`): the tests, the tests that need no QML renderer under the
# address and undefined-behaviour sanitizers, then the threaded parts under the thread sanitizer.
# Each sanitizer stage builds only the tests it runs. Prints each stage's time and the machine's
# load, so that a slow run can be told from a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
times=()
stage() {
  local name=$1; shift
  local start; start=$(date +%s)
  echo "== ci: $name"
  "$@"
  times+=("$(printf '%-66s %5d s   load %s' "$name" $(( $(date +%s) - start )) "$(cut -d' ' -f1-3 /proc/loadavg)")")
}
start=$(date +%s)
stage "tests (release)" make test PRESET=release JOBS="$jobs"
stage "tests without QML, address and undefined-behaviour sanitizers" make asan-test JOBS="$jobs"
stage "threaded parts, thread sanitizer" make tsan-test JOBS="$jobs"
echo "== ci: stages (time, load average over 1/5/15 min at the end)"
printf '%s\n' "${times[@]}"
echo "== ci: all stages $(( $(date +%s) - start )) s on $(nproc) cores"
