#!/usr/bin/env bash
# The browser build of Nightpaw (WebAssembly, emscripten from Debian 12).
#
#   tools/web.sh install   installs emscripten and chromium, and a deb-src entry for the sources
#   tools/web.sh deps      builds SDL2, SDL2_image, SDL2_ttf + FreeType, SDL2_mixer and SQLite with
#                          emcc from Debian's source packages (cached in build/web-deps)
#   tools/web.sh build     deps, then the game: build/web/index.html + nightpaw.{js,wasm,data}
#   tools/web.sh test      serves build/web on 127.0.0.1 and plays it in headless chromium
#   tools/web.sh bench     the busy frame in the browser against the native build, and the
#                          page's compressed download size
#   tools/web.sh serve [PORT]   serves build/web for a browser (default port 8080)
#   tools/web.sh ci        what tools/test.sh runs: build and test when the web build's inputs
#                          changed since the last passing run on this machine, else only if the
#                          run has time left (NIGHTPAW_CI_ELAPSED seconds used of
#                          NIGHTPAW_WEB_BUDGET, default 2400)
#
# Emscripten's own ports download from outside, so nothing here uses them. The system's emscripten
# cache is read-only: EM_CACHE is a copy in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${NIGHTPAW_WEB_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}
# The dependency build takes long: NIGHTPAW_WEB_DEPS may put it where a machine keeps it between
# clones (tools/web.sh ci does). Its folder is per recipe version: a change of the recipe below
# bumps it, so no stale library is reused.
DEPS_RECIPE=1
DEPS=${NIGHTPAW_WEB_DEPS:-$ROOT/build/web-deps}/r$DEPS_RECIPE
PREFIX=$DEPS/prefix
GAME=$ROOT/build/web-game
OUT=$ROOT/build/web
export EM_CACHE=$DEPS/em-cache
export EM_FROZEN_CACHE=0
# emscripten's JS tools need Debian's node modules (acorn), which a node from elsewhere does not search.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

say() { echo "web: $*" >&2; }
die() {
  say "$*"
  exit 1
}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# A deb-src entry for each deb entry the machine already has (same mirror, suites and components),
# so that `apt-get source` finds the packages the machine's own libraries come from.
add_deb_src() {
  local list=/etc/apt/sources.list.d/nightpaw-web-src.sources
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return 0; fi
  say "adding deb-src entries ($list)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/nightpaw-web-src.list >/dev/null
  else
    die "no apt sources found to derive a deb-src entry from"
  fi
  $SUDO apt-get update -qq
}

cmd_install() {
  local want=(emscripten chromium dpkg-dev tcl xz-utils gzip python3 nodejs npm) missing=()
  for p in "${want[@]}"; do have_pkg "$p" || missing+=("$p"); done
  if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  add_deb_src
}

# Fetches and unpacks Debian's source package $1 into $DEPS/src/$1 (once).
fetch_source() {
  local pkg=$1 dir=$DEPS/src/$1
  [ -f "$dir/.unpacked" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir"
  say "fetching Debian's source package $pkg"
  (cd "$dir" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1) ||
    die "apt-get source $pkg failed (is there a deb-src entry? run tools/web.sh install)"
  local orig
  orig=$(ls "$dir"/*.orig.tar.* | grep -v -- '-[a-z0-9]*\.tar\.' | grep -v '\.asc$' | head -1)
  (cd "$dir" && tar xf "$orig")
  touch "$dir/.unpacked"
}

srcdir() { find "$DEPS/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

# Configures, builds and installs one CMake project with emscripten into $PREFIX (once).
em_cmake() {
  local name=$1 src=$2
  shift 2
  [ -f "$DEPS/stamps/$name" ] && return 0
  say "building $name with emcc"
  local b=$DEPS/build/$name
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$DEPS/logs/$name.log" 2>&1 ||
    die "configuring $name failed: see $DEPS/logs/$name.log"
  cmake --build "$b" -j "$JOBS" >>"$DEPS/logs/$name.log" 2>&1 || die "building $name failed: see $DEPS/logs/$name.log"
  cmake --install "$b" >>"$DEPS/logs/$name.log" 2>&1 || die "installing $name failed: see $DEPS/logs/$name.log"
  touch "$DEPS/stamps/$name"
}

cmd_deps() {
  command -v emcc >/dev/null || cmd_install
  add_deb_src
  mkdir -p "$DEPS/src" "$DEPS/stamps" "$DEPS/logs" "$PREFIX/lib" "$PREFIX/include"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    say "copying emscripten's cache into $EM_CACHE (the system's is read-only)"
    rm -rf "$EM_CACHE" && cp -r /usr/share/emscripten/cache "$EM_CACHE" && rm -f "$EM_CACHE/cache.lock"
    touch "$EM_CACHE/.copied"
  fi
  for p in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3; do fetch_source "$p"; done

  em_cmake sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
  em_cmake freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  em_cmake sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  em_cmake sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
  em_cmake sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  build_sqlite
  # The header-only libraries as they are (spdlog and fmt are used header-only).
  for d in nlohmann spdlog fmt CLI; do
    [ -d "/usr/include/$d" ] || die "/usr/include/$d is missing: run tools/install-deps.sh"
    rm -rf "${PREFIX:?}/include/$d" && cp -r "/usr/include/$d" "$PREFIX/include/"
  done
}

cmd_build() {
  cmd_deps
  say "building the game with emcc"
  mkdir -p "$OUT"
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$ROOT" -B "$GAME" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    -DNIGHTPAW_WEB=ON -DNIGHTPAW_SDL=OFF -DNIGHTPAW_WEB_PREFIX="$PREFIX" -DNIGHTPAW_WEB_OUT="$OUT" >/dev/null
  cmake --build "$GAME" -j "$JOBS"
  say "built $OUT/index.html ($(du -sh "$OUT" | cut -f1))"
}

# SQLite's Debian source is the full tree: its amalgamation (sqlite3.c) is generated natively with
# tclsh, then compiled with emcc.
build_sqlite() {
  [ -f "$DEPS/stamps/sqlite3" ] && return 0
  say "building sqlite3 with emcc"
  local src b=$DEPS/build/sqlite3
  src=$(srcdir sqlite3)
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/configure" --disable-tcl >"$DEPS/logs/sqlite3.log" 2>&1 &&
    make sqlite3.c sqlite3.h >>"$DEPS/logs/sqlite3.log" 2>&1) || die "generating sqlite3.c failed: see $DEPS/logs/sqlite3.log"
  # No WAL: its index needs shared memory, which a page has not; a rollback journal is as safe.
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL >>"$DEPS/logs/sqlite3.log" 2>&1 || die "compiling sqlite3.c failed"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null || cp "$b/sqlite3.h" "$PREFIX/include/"
  touch "$DEPS/stamps/sqlite3"
}

need_browser() {
  command -v chromium >/dev/null && command -v node >/dev/null || cmd_install
  [ -f "$OUT/index.html" ] && [ -f "$OUT/nightpaw.wasm" ] || die "no page in $OUT: run tools/web.sh build first"
}

cmd_test() {
  need_browser
  local shots=$ROOT/build/web-test
  rm -rf "$shots" && mkdir -p "$shots"
  node "$ROOT/tools/web/web-test.mjs" "$OUT" "$shots"
  say "test passed; screenshots in $shots"
}

# The wasm busy frame against the native one (the same program, bench/BusyFrameMain.cpp), the
# first frame's time and the compressed download. Targets: wasm <= 2.5 x native, first frame
# <= 2 s, download <= 8 MB.
cmd_bench() {
  need_browser
  local frames=${2:-3000}
  [ -f "$ROOT/build/ci/build.ninja" ] || cmake --preset ci >/dev/null
  cmake --build --preset ci -j "$JOBS" --target nightpaw_busy_frame >/dev/null
  local native web
  native=$("$ROOT/build/ci/bench/nightpaw_busy_frame" "$ROOT/assets" "$frames")
  web=$(node "$ROOT/tools/web/web-bench.mjs" "$OUT" "$frames")
  python3 - "$native" "$web" <<'PY'
import json, sys
n, w = json.loads(sys.argv[1]), json.loads(sys.argv[2])
ratio = w["wasm"]["median_us"] / max(n["median_us"], 1e-9)
mb = w["downloadGzipBytes"] / 1e6
print(f"busy frame (median of 50-frame blocks) native {n['median_us']:8.1f} us   wasm {w['wasm']['median_us']:8.1f} us   "
      f"ratio {ratio:.2f} (target <= 2.5)")
print(f"busy frame (mean)     native {n['mean_us']:8.1f} us   wasm {w['wasm']['mean_us']:8.1f} us")
print(f"busy frame (p99 of 50-frame blocks) native {n['p99_us']:8.1f} us   wasm {w['wasm']['p99_us']:8.1f} us")
print(f"first frame on screen {w['firstFrameMs']} ms after the page started loading (target <= 2000)")
print(f"download              {w['downloadBytes'] / 1e6:.2f} MB, {mb:.2f} MB gzip-compressed (target <= 8)")
PY
}

# A hash of everything the page is made from: sources, build files, assets, the page's own files
# and the dependency recipe.
inputs_hash() {
  (cd "$ROOT" && git ls-files -co --exclude-standard -- src cmake CMakeLists.txt assets tools/web tools/web.sh \
    bench/BusyFrameMain.cpp bench/BusyPlayGame.cpp bench/BusyPlayGame.h bench/MixedRooms.cpp bench/MixedRooms.h |
    sort | xargs -d '\n' sha256sum | sha256sum | cut -c1-16)
}

cmd_ci() {
  # A fresh clone (CI) keeps the dependency build where the machine keeps it between clones.
  if [ -z "${NIGHTPAW_WEB_DEPS:-}" ] && [ ! -f "$ROOT/build/web-deps/r$DEPS_RECIPE/stamps/sqlite3" ]; then
    NIGHTPAW_WEB_DEPS=${XDG_CACHE_HOME:-$HOME/.cache}/nightpaw/web-deps
  fi
  export NIGHTPAW_WEB_DEPS=${NIGHTPAW_WEB_DEPS:-$ROOT/build/web-deps}
  DEPS=$NIGHTPAW_WEB_DEPS/r$DEPS_RECIPE
  PREFIX=$DEPS/prefix
  export EM_CACHE=$DEPS/em-cache
  local state=${NIGHTPAW_WEB_DEPS}/last-passed hash elapsed=${NIGHTPAW_CI_ELAPSED:-0} budget=${NIGHTPAW_WEB_BUDGET:-2400}
  hash=$(inputs_hash)
  if [ -f "$state" ] && [ "$(cat "$state")" = "$hash" ]; then
    if [ "$elapsed" -gt "$budget" ]; then
      say "skipped: the inputs are those of the last passing run on this machine ($hash), and this run has used ${elapsed} s of ${budget}"
      return 0
    fi
    say "inputs unchanged since the last passing run ($hash); run again, as time allows"
  else
    say "the web build's inputs changed ($hash)"
  fi
  # Stay inside CI's hour: what the step costs, measured on 4 cores (dependencies ~13 min, the game
  # ~6 min, installs and the browser test ~5 min), scaled to this machine's cores.
  local cores need limit=${NIGHTPAW_TIME_LIMIT_MINUTES:-60}
  cores=$(nproc)
  need=$(((24 + cores - 1) / cores + 5))
  [ -f "$DEPS/stamps/sqlite3" ] || need=$((need + (52 + cores - 1) / cores))
  if [ "${NIGHTPAW_WEB_TEST:-auto}" != 1 ] && [ $((elapsed / 60 + need)) -gt "$limit" ]; then
    say "SKIPPED: it needs about $need minutes on $cores cores and $((elapsed / 60)) of $limit are gone" \
        "(NIGHTPAW_WEB_TEST=1 runs it anyway)"
    return 0
  fi
  local start=$SECONDS
  cmd_build
  cmd_test
  mkdir -p "$(dirname "$state")" && echo "$hash" >"$state"
  say "ci step took $((SECONDS - start)) s"
}

case "${1:-}" in
  install) cmd_install ;;
  deps) cmd_deps ;;
  build) cmd_build ;;
  test) cmd_test ;;
  ci) cmd_ci ;;
  bench) cmd_bench "$@" ;;
  serve)
    [ -f "$OUT/index.html" ] || die "no page in $OUT: run tools/web.sh build first"
    exec node "$ROOT/tools/web/serve.mjs" "$OUT" "${2:-8080}"
    ;;
  *)
    sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
