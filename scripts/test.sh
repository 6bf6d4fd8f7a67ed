#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite under AddressSanitizer +
# UndefinedBehaviorSanitizer (a debug build with the sanitizers; the benchmarks are compiled
# too, so they never rot). Ends with CTest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== asan: configure and build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

echo "== asan: tests"
ctest --preset asan -j "$jobs"
