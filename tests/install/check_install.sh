#!/usr/bin/env bash
# Installs the module into a fresh prefix, checks what the prefix holds, builds the Qt host
# example against it with find_package(Ekyc), and runs that host against the sandbox.
# Then the same for the C host example, which captures an ID card with the installed models.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR SANDBOX CONFIG OUT
# (EXAMPLE_CXX_FLAGS: the build's own flags, so that a sanitizer build's host links its runtime)
set -euo pipefail
build=$1 source=$2 sandbox=$3 config=$4 out=$5
rm -rf "$out"; mkdir -p "$out"
prefix=$out/prefix

cmake --install "$build" --prefix "$prefix" --strip > "$out/install.log"

fail() { echo "FAIL: $*"; exit 1; }
for file in lib/libekyc_host.so lib/libtensorflowlite_c.so include/ekyc/ekyc_host.h include/ekyc/ekyc_host_qt.h \
            lib/cmake/Ekyc/EkycConfig.cmake lib/cmake/Ekyc/EkycConfigVersion.cmake lib/cmake/Ekyc/EkycTargets.cmake; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/ekyc/models/*.tflite > /dev/null || fail "no model is installed"
# only the two public headers leave the project
headers=$(cd "$prefix/include" && find . -type f | sort | tr '\n' ' ')
[ "$headers" = "./ekyc/ekyc_host.h ./ekyc/ekyc_host_qt.h " ] || fail "unexpected headers: $headers"
# only the C functions leave the library
exported=$(nm -D --defined-only "$prefix/lib/libekyc_host.so" | awk '$2 == "T" {print $3}' | grep -v '^ekyc_' || true)
[ -z "$exported" ] || fail "the library exports more than its C functions: $(echo "$exported" | head -5)"

cmake -S "$source/examples/qt_host" -B "$out/qt_host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="${EXAMPLE_CXX_FLAGS:-}" > "$out/qt_host-configure.log" 2>&1 || { cat "$out/qt_host-configure.log"; fail "the Qt host does not configure"; }
cmake --build "$out/qt_host" > "$out/qt_host-build.log" 2>&1 || { cat "$out/qt_host-build.log"; fail "the Qt host does not build"; }

"$sandbox" --write-settings "$out/sandbox-settings.json" > "$out/sandbox.log" 2>&1 &
sandbox_pid=$!
trap 'kill $sandbox_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$out/sandbox-settings.json" ] && break; sleep 0.1; done
[ -s "$out/sandbox-settings.json" ] || fail "the sandbox did not start"

# the installed host runs with nothing but the prefix: no library path, models found beside the library
env -u LD_LIBRARY_PATH -u EKYC_MODELS_DIR "$out/qt_host/ekyc-qt-host" --config "$config" \
    --settings "$out/sandbox-settings.json" --screenshot "$out/qt_host.png" --quit-after-ms 4000 \
    > "$out/qt_host.log" 2> "$out/qt_host-console.log" || { cat "$out/qt_host.log" "$out/qt_host-console.log"; fail "the Qt host failed"; }
cat "$out/qt_host.log"
grep -q "^CONFIG accepted" "$out/qt_host.log" || fail "the module did not accept the configuration"
grep -q "^SCREENSHOT .* saved" "$out/qt_host.log" || fail "the module's window did not show"
[ -s "$out/qt_host.png" ] || fail "no screenshot"

cmake -S "$source/examples/partner_capture_c" -B "$out/c_host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="${EXAMPLE_CXX_FLAGS:-}" > "$out/c_host-configure.log" 2>&1 \
  || { cat "$out/c_host-configure.log"; fail "the C host does not configure"; }
cmake --build "$out/c_host" > "$out/c_host-build.log" 2>&1 || { cat "$out/c_host-build.log"; fail "the C host does not build"; }
env -u LD_LIBRARY_PATH -u EKYC_MODELS_DIR bash "$source/examples/partner_capture_c/run_with_sandbox.sh" \
    "$out/c_host/partner_capture_c" "$sandbox" "$build/assets/scenes/customer-shutter.json" "$out/c_host-run" \
  || fail "the C host failed"
echo "install check passed"
