#!/usr/bin/env bash
# Runs one scripted customer against a fresh sandbox and checks its journey: it must end well,
# pass its checks and leave a screenshot of every screen it reports.
# Usage: run_sandbox_journey.sh DEMO SANDBOX JOURNEY CONFIG OUT [SETTINGS...]
# (each SETTINGS file is laid over the sandbox's, e.g. the simulated camera's scene;
# JOURNEY_FLAGS: more options for the demo host, e.g. --check-accessibility)
set -uo pipefail
demo=$1 sandbox=$2 journey=$3 config=$4 out=$5
shift 5
extra_settings=()
for file in "$@"; do extra_settings+=(--settings "$file"); done
rm -rf "$out"; mkdir -p "$out"
"$sandbox" --otp 580417 --write-settings "$out/sandbox-settings.json" > "$out/sandbox.log" 2>&1 &
sandbox_pid=$!
trap 'kill $sandbox_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q " admin http" "$out/sandbox.log" 2>/dev/null && [ -s "$out/sandbox-settings.json" ] && break; sleep 0.1; done
export EKYC_SANDBOX_ADMIN=$(sed -n 's/.* admin \(http:[^ ]*\).*/\1/p' "$out/sandbox.log" | head -n 1)
[ -n "$EKYC_SANDBOX_ADMIN" ] || { echo "the sandbox did not start"; cat "$out/sandbox.log"; exit 1; }
# the service's own address: the partner journeys hand it to the module as the partner service
export EKYC_SANDBOX_SERVICE=$(sed -n 's/.* listening on \(https:[^ ]*\).*/\1/p' "$out/sandbox.log" | head -n 1)

# the module's temporary files go to a folder of this run, listed before and after the journey
temporary="$out/tmp"; mkdir -p "$temporary"
# (Qt's runtime folder would default to one inside it)
export XDG_RUNTIME_DIR="$out/runtime"; mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
listing() { (cd "$temporary" && find . -mindepth 1 | sort); }
before=$(listing)
# shellcheck disable=SC2086 # the flags are separate words
TMPDIR="$temporary" "$demo" --journey "$journey" ${JOURNEY_FLAGS:-} --config "$config" --screenshots "$out" --settings "$out/sandbox-settings.json" "${extra_settings[@]}" \
  > "$out/journey.log" 2> "$out/module-console.log"
status=$?
after=$(listing)
cat "$out/journey.log"
[ $status -eq 0 ] || { echo "the journey failed ($status)"; tail -n 40 "$out/module-console.log"; exit 1; }
grep -q "^RESULT " "$out/journey.log" || { echo "the journey reported no result"; exit 1; }
if grep -q "^CHECK FAIL" "$out/journey.log"; then echo "a check failed"; exit 1; fi
for shot in $(sed -n 's/^SCREENSHOT //p' "$out/journey.log"); do
  [ -s "$shot" ] || { echo "missing screenshot $shot"; exit 1; }
done
# no session token, OTP, partner token or contract address in anything the module wrote, and none
# of the customer's personal data the sandbox handed out on its console (docs/console.md)
python3 "$(dirname "$0")/check_no_secrets.py" "$EKYC_SANDBOX_ADMIN" 580417 \
  --console "$out/module-console.log" --output "$out/journey.log" --folder "$temporary" || exit 1
# the pictures and videos are gone with the module
if [ "$before" != "$after" ]; then echo "the module left files in its temporary folder:"; echo "$after"; exit 1; fi
exit 0
