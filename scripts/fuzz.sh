#!/usr/bin/env bash
# Runs every libFuzzer harness (tests/fuzz/) for SECONDS each (default 60), starting from its seed
# corpus. Builds with clang into build/fuzz (scripts/fuzz_setup.sh installs clang when missing).
# New inputs go to build/fuzz/corpus/<harness>/, crashes to build/fuzz/artifacts/<harness>/;
# copy a crash into tests/fuzz/corpus/<harness>/ once it is fixed, so CI replays it for good.
#   bash scripts/fuzz.sh 600            # ten minutes per harness
#   bash scripts/fuzz.sh 60 save_loader # one harness
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
harnesses=("$@")
[[ ${#harnesses[@]} -eq 0 ]] && harnesses=(record_codec save_loader json_loaders command_line)

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing; run scripts/fuzz_setup.sh" >&2; exit 1; }
# At most six compile jobs unless told otherwise (the build machine is shared).
jobs=${FUZZ_JOBS:-6}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_FUZZ=ON \
  -DHH_BUILD_BENCH=OFF -DHH_WERROR=OFF >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build build/fuzz -j "$jobs" --target "${targets[@]}"

status=0
for h in "${harnesses[@]}"; do
  corpus=build/fuzz/corpus/$h
  artifacts=build/fuzz/artifacts/$h
  mkdir -p "$corpus" "$artifacts"
  echo "== $h: ${seconds} s"
  # Leaks of the process-wide template world are not findings.
  if ! ASAN_OPTIONS=detect_leaks=0 "build/fuzz/tests/fuzz/fuzz_$h" -max_total_time="$seconds" -max_len=1048576 \
      -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$artifacts/" "$corpus" "tests/fuzz/corpus/$h"; then
    echo "fuzz.sh: $h found a failure; see $artifacts" >&2
    status=1
  fi
done
exit $status
