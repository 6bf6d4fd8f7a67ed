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

# A seeded bot run of stage 1 must end in the same state in the sanitizer build and in the
# release build, and twice in a row: the game loop is deterministic.
echo "== determinism: the same seeded stage 1 in the asan and release builds"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target halohorns
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run_stage_one() {
  rm -f "$scratch/save.db"*
  ASAN_OPTIONS=detect_leaks=0 "$1" --headless --autoplay --scene GameScene --stages 1 --seconds 120 --seed 7 \
    --save "$scratch/save.db" --quiet --print-state-hash | grep '^state-hash'
}
asan_hash=$(run_stage_one build/asan/app/halohorns)
asan_again=$(run_stage_one build/asan/app/halohorns)
release_hash=$(run_stage_one build/release/app/halohorns)
echo "asan: $asan_hash, again: $asan_again, release: $release_hash"
if [[ "$asan_hash" != "$asan_again" || "$asan_hash" != "$release_hash" ]]; then
  echo "determinism check failed: the runs ended in different states" >&2
  exit 1
fi

# The same for a seeded trade at the table, hashed at the table once the deal is done (15 s in):
# the thrown cards are rigid bodies, so this also pins the physics of the throws.
echo "== determinism: the same seeded trade in the asan and release builds"
run_trade() {
  rm -f "$scratch/save.db"*
  ASAN_OPTIONS=detect_leaks=0 "$1" --headless --autoplay --scene TradeScene --frames 900 --seed 7 \
    --save "$scratch/save.db" --quiet --print-state-hash | grep '^state-hash'
}
asan_trade=$(run_trade build/asan/app/halohorns)
asan_trade_again=$(run_trade build/asan/app/halohorns)
release_trade=$(run_trade build/release/app/halohorns)
echo "asan: $asan_trade, again: $asan_trade_again, release: $release_trade"
if [[ "$asan_trade" != "$asan_trade_again" || "$asan_trade" != "$release_trade" ]]; then
  echo "determinism check failed: the trades ended in different states" >&2
  exit 1
fi
