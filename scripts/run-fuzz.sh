#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang with libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for a bounded time. Usage: run-fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Each target starts from its committed seeds (tests/fuzz/corpus/<name>) and keeps what it finds
# in build/fuzz/corpus/<name>; an input that breaks something is written to
# build/fuzz/findings/<name>/ and the run ends with status 1 after the other targets ran.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build="$here/build/fuzz"
sources="$here/tests/fuzz"

[ -f "$build/build.ninja" ] || cmake --preset fuzz -S "$here" >/dev/null
cmake --build "$build" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$sources"/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

suppressions="$here/tests/sanitizers/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$suppressions"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
status=0
summary=()
for name in "${targets[@]}"; do
  fuzzer="$build/tests/fuzz/${name}_fuzzer"
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  dict=()
  [ -f "$sources/$name.dict" ] && dict=(-dict="$sources/$name.dict")
  log="$build/findings/$name.log"
  echo "== $name: ${seconds} s"
  if "$fuzzer" "${dict[@]}" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$sources/corpus/$name" >"$log" 2>&1; then
    result="ok"
  else
    result="FINDING (see $log and $findings/)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  summary+=("$(printf '%-18s %10s runs  %s' "$name" "$runs" "$result")")
done
echo "== fuzzing, ${seconds} s per target"
printf '%s\n' "${summary[@]}"
exit $status
