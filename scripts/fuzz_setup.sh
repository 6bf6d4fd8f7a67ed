#!/usr/bin/env bash
# Installs clang and its libFuzzer runtime for scripts/fuzz.sh, only when they are missing. Not
# part of CI: the CI build replays the seed corpora with the normal compiler.
set -euo pipefail
if command -v clang++ >/dev/null && ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "clang and libFuzzer are installed"
  exit 0
fi
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
$sudo apt-get update
$sudo apt-get install -y clang libclang-common-14-dev
