#!/usr/bin/env bash
# The windowed game scene's frame, timed with --stats: the bot plays 15 s of stage 1 under Xvfb
# (the software GL driver), five times; prints the medians of the runs' figures as rows of
# "name<TAB>what<TAB>target<TAB>figure" for scripts/bench.sh. Nothing without xvfb-run.
set -euo pipefail
bin="${1:-build/release}/app/halohorns"
command -v xvfb-run >/dev/null || { echo "render_frame.sh: skipped: no xvfb-run" >&2; exit 0; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for run in 1 2 3 4 5; do
  rm -f "$scratch/save.db"*
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --autoplay --scene GameScene --seed 7 --seconds 15 \
    --save "$scratch/save.db" --quiet --stats 2>/dev/null | grep '^stats:' >>"$scratch/stats.txt" || true
done
python3 - "$scratch/stats.txt" <<'PY'
import re, statistics, sys
lines = open(sys.argv[1]).read().splitlines()
pick = lambda pattern: [float(m.group(1)) for m in (re.search(pattern, l) for l in lines) if m]
submit = pick(r"render submission ([\d.]+) ms median")
submit95 = pick(r"render submission [\d.]+ ms median, ([\d.]+) ms p95")
frame95 = pick(r"whole frame [\d.]+ ms median, ([\d.]+) ms p95")
calls = pick(r"median frame (\d+) draw calls")
triangles = pick(r"draw calls \(\+\d+ overlay\), (\d+) triangles")
if not submit:
    sys.exit("render_frame.sh: no stats line came out")
med = statistics.median
print(f"render submission\tmedian time to submit a frame of the game scene (--stats)\t< 3 ms\t"
      f"{med(submit):.2f} ms (p95 {med(submit95):.2f} ms; {med(calls):.0f} draw calls, {med(triangles):.0f} triangles)")
print(f"whole frame p95\t95th percentile of the windowed game scene's frame time (--stats)\t< 16.7 ms\t"
      f"{med(frame95):.2f} ms")
PY
