#!/usr/bin/env bash
# The soak: the scripted customer records face videos on the simulated camera for MINUTES
# (default 10) against a fresh sandbox; prints resident memory, threads and open files at the
# start, each minute and at the end, then their start, end, maximum and slope per minute.
# Usage: soak.sh BUILD [MINUTES]   (SOAK_OUT: the run's folder, default BUILD/soak)
set -uo pipefail
build=${1:?build directory}
minutes=${2:-10}
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${SOAK_OUT:-$build/soak}
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QTWEBENGINE_DISABLE_SANDBOX=1 SOAK_MINUTES=$minutes
bash "$here/tests/e2e/run_sandbox_journey.sh" "$build/src/demo/ekyc-demo" "$build/src/sandbox/ekyc-sandbox" soak-face-video \
  "$build/demo-config.json" "$out" "$build/tests/e2e/camera-customer.json" | grep -E '^(SOAK|CHECK|RESULT|the journey|a check)'
status=${PIPESTATUS[0]}
python3 - "$out/journey.log" <<'PY'
import re, sys
samples = []
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("SOAK "):
        values = dict(re.findall(r"(\w+)=(\d+)", line))
        samples.append({k: int(v) for k, v in values.items()})
if len(samples) < 2:
    sys.exit("soak: fewer than two samples")
def slope(key):
    # least squares over the samples after the first (the first minute warms the caches up)
    points = [(i, s[key]) for i, s in enumerate(samples)][1:] or [(0, samples[0][key])]
    n = len(points); mx = sum(p[0] for p in points) / n; my = sum(p[1] for p in points) / n
    den = sum((p[0] - mx) ** 2 for p in points)
    return sum((p[0] - mx) * (p[1] - my) for p in points) / den if den else 0.0
print(f"soak: {samples[-1]['recordings']} recordings, {len(samples)} samples")
# flat: after the first minute, memory grows by at most 1 % of what it held then per sample,
# threads and open files by at most half of one per sample
held_after_warm_up = samples[1]["rss_kb"] if len(samples) > 1 else samples[0]["rss_kb"]
limits = {"rss_kb": held_after_warm_up / 100, "threads": 0.5, "open_files": 0.5}
for key, unit in (("rss_kb", "kB"), ("threads", ""), ("open_files", "")):
    values = [s[key] for s in samples]
    print(f"soak: {key:10} start {values[0]} {unit}  end {values[-1]} {unit}  max {max(values)} {unit}  slope {slope(key):+.1f} {unit}/sample")
for key, unit in (("rss_kb", " kB"), ("threads", ""), ("open_files", "")):
    met = slope(key) <= limits[key]
    print(f"GOAL {key} flat: slope {slope(key):+.1f}{unit} per sample after the first minute "
          f"(goal at most {limits[key]:+.1f}{unit}): {'met' if met else 'NOT met'}")
PY
exit $status
