#!/usr/bin/env bash
# What CI runs (`make ci`): the tests, the same tests under the address and undefined-behaviour
# sanitizers, then the threaded parts under the thread sanitizer. Prints each stage's time and
# the machine's load, so that a slow run can be told from a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
times=()
stage() {
  local name=$1; shift
  local start; start=$(date +%s)
  echo "== ci: $name"
  "$@"
  times+=("$(printf '%-48s %5d s   load %s' "$name" $(( $(date +%s) - start )) "$(cut -d' ' -f1-3 /proc/loadavg)")")
}
start=$(date +%s)
stage "tests (release)" make test PRESET=release JOBS="$jobs"
asan_tests() {
  make build PRESET=asan JOBS="$jobs"
  (cd build/asan && ctest --output-on-failure --no-tests=error -j "$jobs")
}
stage "tests, address and undefined-behaviour sanitizers" asan_tests
stage "threaded parts, thread sanitizer" make tsan-test JOBS="$jobs"
echo "== ci: stages (time, load average over 1/5/15 min at the end)"
printf '%s\n' "${times[@]}"
echo "== ci: all stages $(( $(date +%s) - start )) s on $(nproc) cores"
