#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite: first the normal debug build, then
# the same suite under AddressSanitizer + UndefinedBehaviorSanitizer. Ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

for preset in debug asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

echo "== debug: tests"
ctest --preset debug -j "$jobs"
echo "== asan: tests"
ctest --preset asan -j "$jobs"
