#!/usr/bin/env bash
# Runs the demo host against the local sandbox: headless as the scripted customer (default), or in
# a window with --window. Usage: run-journey.sh BUILD_DIR [--window] [--journey NAME] [--text-scale FACTOR]
# [--scene NAME] (--text-scale: the system's text-size factor, e.g. 1.3 for texts 30 % larger;
# --scene: what the simulated camera films, one of assets/scenes/*.json, default customer)
set -euo pipefail
build=${1:?build directory}; shift
journey=open-account
window=0
text_scale=1
scene_name=customer
while [ $# -gt 0 ]; do
  case "$1" in
    --window) window=1 ;;
    --journey) journey=$2; shift ;;
    --text-scale) text_scale=$2; shift ;;
    --scene) scene_name=$2; shift ;;
    *) echo "run-journey: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

out=out/journey
rm -rf "$out"; mkdir -p "$out"
settings_args=()
sandbox="$build/src/sandbox/ekyc-sandbox"
if [ -x "$sandbox" ]; then
  "$sandbox" --write-settings "$out/sandbox-settings.json" > "$out/sandbox.log" 2>&1 &
  sandbox_pid=$!
  trap 'kill $sandbox_pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$out/sandbox-settings.json" ] && break; sleep 0.1; done
  [ -s "$out/sandbox-settings.json" ] || { echo "run-journey: the sandbox did not start" >&2; cat "$out/sandbox.log" >&2; exit 1; }
  for _ in $(seq 100); do grep -q " admin http" "$out/sandbox.log" && break; sleep 0.1; done
  echo "SANDBOX $(head -n 1 "$out/sandbox.log")"
  # the scripted customer reads the OTP and the received requests from the admin interface
  export EKYC_SANDBOX_ADMIN=$(sed -n 's/.* admin \(http:[^ ]*\).*/\1/p' "$out/sandbox.log" | head -n 1)
  # the partner journeys give the module the sandbox's own address as the partner service
  export EKYC_SANDBOX_SERVICE=$(sed -n 's/.* listening on \(https:[^ ]*\).*/\1/p' "$out/sandbox.log" | head -n 1)
  settings_args=(--settings "$out/sandbox-settings.json")
fi

# the simulated camera films the customer's scene (the card's two sides, then the face)
scene="$(cd "$build" && pwd)/assets/scenes/$scene_name.json"
if [ -f "$scene" ]; then
  printf '{"camera": {"simulated": true, "scene": "%s"}}\n' "$scene" > "$out/camera-settings.json"
  settings_args+=(--settings "$out/camera-settings.json")
fi

demo="$build/src/demo/ekyc-demo"
if [ "$window" = 1 ]; then
  exec "$demo" --config "$build/demo-config.json" --text-scale "$text_scale" "${settings_args[@]}"
fi
status=0
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$demo" --journey "$journey" --config "$build/demo-config.json" \
  --text-scale "$text_scale" --screenshots "$out" "${settings_args[@]}" 2> "$out/module-console.log" || status=$?
echo "Screenshots: $out/*.png; the module's console: $out/module-console.log"
exit $status
