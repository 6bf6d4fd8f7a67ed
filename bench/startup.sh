#!/usr/bin/env bash
# Start-up, as a player waits for it: build/release/bench/startup_bench run headless on one core
# (taskset -c 0) and windowed under xvfb-run (the software GL driver). Prints the two target rows
# as "name<TAB>what<TAB>target<TAB>figure" for scripts/bench.sh (which leaves the program to this
# script); the medians of seven process starts each, a fresh save file every time.
set -euo pipefail
build="${1:-build/release}"
program="$build/bench/startup_bench"
[[ -x $program ]] || { echo "startup.sh: skipped: no $program" >&2; exit 0; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
"${pin[@]}" "$program" --benchmark_filter='Headless' --benchmark_format=json >"$scratch/headless.json" 2>/dev/null || true
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --benchmark_filter='Windowed' --benchmark_format=json \
    >"$scratch/windowed.json" 2>/dev/null || true
fi

python3 - "$scratch" "${#pin[@]}" <<'PY'
import json, os, sys
scratch, pinned = sys.argv[1], sys.argv[2] != "0"

def medians(file):
    path = os.path.join(scratch, file)
    try:
        data = json.load(open(path))
    except (OSError, ValueError):
        return {}
    found = {}
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            scene = "GameScene" if "GameScene" in b["name"] else "LoadingScene"
            found[scene] = b["real_time"]
    return found

headless, windowed = medians("headless.json"), medians("windowed.json")
cores = "on 1 core" if pinned else "all cores (no taskset here)"
if headless:
    print(f"start-up (headless)\tlaunch to the loading scene's first frame and exit, headless, {cores}\t< 100 ms\t"
          f"{headless.get('LoadingScene', float('nan')):.1f} ms (the game scene: {headless.get('GameScene', float('nan')):.1f} ms)")
if windowed:
    print(f"first frame (windowed)\tlaunch to the first frame on the screen, saved as a screenshot, under Xvfb\t< 0.5 s\t"
          f"{windowed.get('LoadingScene', float('nan')) / 1000:.2f} s (the game scene: {windowed.get('GameScene', float('nan')) / 1000:.2f} s)")
PY
