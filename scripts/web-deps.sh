#!/usr/bin/env bash
# Builds the C/C++ libraries the WebAssembly build links (Bullet, SQLite, the stb
# implementations) with Debian's emscripten, from Debian's own source packages, into a cache
# outside the tree: ${XDG_CACHE_HOME:-~/.cache}/halohorns-web. Each part is built once; a
# second run only checks the stamps. Prints the cache folder on its last line.
#
# The header-only libraries (fmt, glm, nlohmann/json, CLI11, stb) come from the Debian -dev
# packages the native build uses; only their folders are exposed to em++, never /usr/include.
set -euo pipefail

cache="${XDG_CACHE_HOME:-$HOME/.cache}/halohorns-web"
jobs=4
export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache"/{src,lib,include}

# Sources: Debian's source packages for the mirror and suite of the machine's deb lines, with
# apt's state kept in the cache so the system's apt setup is left alone.
fetch_sources() {
  local dir="$cache/src"
  [ -f "$dir/.fetched" ] && return 0
  echo "web-deps: fetching the Bullet and SQLite source packages" >&2
  local list="$dir/sources.list"
  # One deb-src line for each of the machine's Debian deb lines (the release, its updates and
  # security suites), so the sources match the versions installed.
  apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 2>/dev/null |
    awk '$1 == "Debian" { print "deb-src " $2 " " $3 " " $4 }' | sort -u >"$list"
  if [ ! -s "$list" ]; then
    echo "deb-src http://deb.debian.org/debian $(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}") main" >"$list"
  fi
  local opts=(-o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts=/nonexistent
              -o Dir::State="$dir/apt-state" -o Dir::Cache="$dir/apt-cache" -o APT::Sandbox::User=root)
  mkdir -p "$dir/apt-state/lists/partial" "$dir/apt-cache/archives/partial"
  apt-get "${opts[@]}" update -qq
  (cd "$dir" && apt-get "${opts[@]}" source -qq --download-only bullet sqlite3 >/dev/null)
  rm -rf "$dir/apt-state" "$dir/apt-cache"
  touch "$dir/.fetched"
}

# Unpacks a source package with Debian's patches applied; echoes the unpacked folder.
unpack() {
  local name=$1 dsc
  dsc=$(ls "$cache/src/${name}"_*.dsc | head -n1)
  local out="$cache/src/$name"
  if [ ! -d "$out" ]; then
    dpkg-source --no-check -x "$dsc" "$out" >/dev/null
  fi
  echo "$out"
}

build_sqlite() {
  local stamp="$cache/lib/libsqlite3.a"
  [ -f "$stamp" ] && return 0
  local src
  src=$(unpack sqlite3)
  echo "web-deps: building SQLite with emcc" >&2
  local gen="$cache/src/sqlite3-amalgamation"
  if [ ! -f "$gen/sqlite3.c" ]; then
    # The amalgamation is generated with the host compiler and tclsh.
    rm -rf "$gen" && mkdir -p "$gen"
    (cd "$gen" && "$src/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null 2>&1)
  fi
  cp "$gen/sqlite3.h" "$cache/include/"
  # One thread, no extensions to load: the game opens one database on the main thread.
  emcc -O2 -c "$gen/sqlite3.c" -o "$cache/lib/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$stamp.tmp" "$cache/lib/sqlite3.o"
  rm -f "$cache/lib/sqlite3.o"
  mv "$stamp.tmp" "$stamp"
}

build_bullet() {
  local stamp="$cache/lib/libbullet.a"
  [ -f "$stamp" ] && return 0
  local src
  src=$(unpack bullet)
  echo "web-deps: building Bullet with em++" >&2
  local objs="$cache/src/bullet-objs"
  rm -rf "$objs" && mkdir -p "$objs"
  # The parts the engine uses: the math, collision and rigid-body dynamics. Native Debian's
  # Bullet is single precision without SIMD on Linux; the same here keeps the two builds'
  # physics step for step alike.
  (cd "$src/src" && find LinearMath BulletCollision BulletDynamics -name '*.cpp' -print0) |
    xargs -0 -P "$jobs" -I{} sh -c 'o="$2/$(echo "$1" | tr / _).o"; em++ -O2 -I"$3" -w -c "$3/$1" -o "$o"' \
      _ {} "$objs" "$src/src"
  # The headers, in the layout pkg-config gives the native build (-I.../bullet).
  rm -rf "$cache/include/bullet"
  mkdir -p "$cache/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$cache/include/bullet" \;)
  emar rcs "$stamp.tmp" "$objs"/*.o
  mv "$stamp.tmp" "$stamp"
  rm -rf "$objs"
}

build_stb() {
  local stamp="$cache/lib/libstb.a"
  [ -f "$stamp" ] && return 0
  echo "web-deps: building the stb implementations with emcc" >&2
  local unit="$cache/src/stb_impl.c"
  cat >"$unit" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
EOF
  emcc -O2 -w -I/usr/include/stb -c "$unit" -o "$cache/lib/stb_impl.o"
  emar rcs "$stamp.tmp" "$cache/lib/stb_impl.o"
  rm -f "$cache/lib/stb_impl.o"
  mv "$stamp.tmp" "$stamp"
}

# The header-only libraries, each folder on its own so em++ never sees the host's libc headers.
link_headers() {
  local inc="$cache/include"
  for d in fmt glm nlohmann CLI stb; do
    [ -e "$inc/$d" ] || ln -s "/usr/include/$d" "$inc/$d"
  done
}

fetch_sources
build_sqlite
build_bullet
build_stb
link_headers
echo "$cache"
