#!/usr/bin/env bash
# Builds GoogleTest and GoogleMock with clang and libc++ from the sources Debian's googletest
# package installs (/usr/src/googletest): Debian's libgtest.a is built for libstdc++ and cannot
# link into the clang-libcxx preset. The result goes to a cache outside the tree and is built
# only when it is missing; the preset finds it there (cmake/Dependencies.cmake).
set -euo pipefail

prefix="${XDG_CACHE_HOME:-$HOME/.cache}/halohorns-libcxx/googletest"
source_dir=/usr/src/googletest
version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown)

if [ -f "$prefix/.built-from" ] && [ "$(cat "$prefix/.built-from")" = "$version" ]; then
  exit 0
fi

echo "setup: building GoogleTest $version with libc++ into $prefix"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work" -j 4 >/dev/null
rm -rf "$prefix"
cmake --install "$work" >/dev/null
echo "$version" >"$prefix/.built-from"
