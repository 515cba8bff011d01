#!/usr/bin/env bash
# Runs the C host example against a fresh sandbox whose partner service takes tokens made for this
# run; the module films the given scene. Fails when the example fails or a token reaches the
# module's console.
# Usage: run_with_sandbox.sh EXAMPLE SANDBOX SCENE OUT
set -uo pipefail
example=$1 sandbox=$2 scene=$3 out=$4
rm -rf "$out"; mkdir -p "$out"
token_key=$(cat /proc/sys/kernel/random/uuid)
csrf=$(cat /proc/sys/kernel/random/uuid)
printf '{"partnerTokenKey": "%s", "partnerCsrfToken": "%s"}\n' "$token_key" "$csrf" > "$out/scenario.json"
"$sandbox" --scenario "$out/scenario.json" --write-settings "$out/sandbox-settings.json" > "$out/sandbox.log" 2>&1 &
sandbox_pid=$!
trap 'kill $sandbox_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q " admin http" "$out/sandbox.log" 2>/dev/null && [ -s "$out/sandbox-settings.json" ] && break; sleep 0.1; done
service=$(sed -n 's/.* listening on \(https:[^ ]*\).*/\1/p' "$out/sandbox.log" | head -n 1)
[ -n "$service" ] || { echo "the sandbox did not start"; cat "$out/sandbox.log"; exit 1; }
# the sandbox's settings with the simulated camera added (one settings file for the C API)
sed '0,/{/s//{"camera": {"simulated": true, "scene": "'"${scene//\//\\/}"'"},/' "$out/sandbox-settings.json" > "$out/settings.json"

EKYC_PARTNER_URL=$service EKYC_PARTNER_TOKEN_KEY=$token_key EKYC_PARTNER_CSRF_TOKEN=$csrf \
  "$example" "$out/settings.json" > "$out/example.log" 2> "$out/module-console.log"
status=$?
cat "$out/example.log"
[ $status -eq 0 ] || { echo "the example failed ($status)"; tail -n 40 "$out/module-console.log"; exit 1; }
if grep -q -e "$token_key" -e "$csrf" "$out/example.log" "$out/module-console.log"; then echo "a partner token was printed"; exit 1; fi
exit 0
