#!/usr/bin/env bash
# Sets everything up, builds the release game and runs it in its window. Extra arguments go to
# the game (for example --headless, or another --scene).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target halohorns
exec ./build/release/app/halohorns "$@"
