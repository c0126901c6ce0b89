#!/usr/bin/env bash
# Cross build for a phone's processor, checked under qemu-user on this machine.
#
#   tools/cross.sh aarch64 [--tests] [--frames N] [--runs K]
#
# Installs what the cross build needs (Debian multiarch: the cross compiler, qemu-user and the
# :arm64 development packages of every library the build uses), builds the release build for
# aarch64 in build/aarch64, then under qemu-user: runs the headless game, replays the committed
# replays, and replays K fresh autoplay runs of N frames recorded by the native build (their
# per-second state checksums name the first second where the two processors disagree). Each
# autoplay run must also print the same summary byte for byte on both. --tests also builds the
# unit tests for aarch64 and runs them under the emulator (all but the windowed end-to-end runs).
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
[ "$arch" = aarch64 ] || { echo "usage: tools/cross.sh aarch64 [--tests] [--frames N] [--runs K]" >&2; exit 2; }
shift
tests=0 frames=2400 runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --tests) tests=1 ;;
    --frames) frames=$2; shift ;;
    --runs) runs=$2; shift ;;
    *) echo "cross: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done

# Parallel jobs: CMake's own variable where set, else one per core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# The native build first: it records the runs that the aarch64 build must replay.
./tools/install-deps.sh
native=build/release/nightpaw
if [ -x build/ci/nightpaw ]; then native=build/ci/nightpaw; else
  cmake --preset release >/dev/null && cmake --build --preset release -j "$jobs" --target nightpaw
fi

# Every architecture-dependent library package the native build installs, for arm64 as well.
# (Compiler runtimes such as the sanitizer and fuzzer libraries are tools of the native build.)
mapfile -t libs < <(sed -n '/^pkgs=(/,/^)/p' tools/install-deps.sh | tr ' ' '\n' | grep -E '^lib.*-dev$' |
  grep -vE '^lib(clang|llvm)')
# libc6 and libstdc++6 for arm64 are named although the -dev packages pull them in: the emulator
# runs the binary on exactly these (see run below).
want=(g++-aarch64-linux-gnu qemu-user-static libc6:arm64 libstdc++6:arm64 libjack-jackd2-0:arm64)
for p in "${libs[@]}"; do
  # Header-only packages (architecture "all") are shared by both builds.
  [ "$(apt-cache show --no-all-versions "$p" 2>/dev/null | sed -n 's/^Architecture: //p' | head -n1)" = all ] && continue
  want+=("$p:arm64")
done
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "cross: installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

out=build/aarch64
targets=(--target nightpaw)
[ "$tests" = 1 ] && targets=()
# ccache, where the machine has it, keeps the cross build's objects between runs.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$jobs" "${targets[@]}"
bin=$out/nightpaw
readelf -h "$bin" | grep -q AArch64 || { echo "cross: $bin is not an aarch64 binary" >&2; exit 1; }
# The arm64 loader, libc and every other library come from the multiarch root, as one set: the
# cross compiler's tree (/usr/aarch64-linux-gnu, what "-L" would point at) has a loader of an older
# glibc build, and that loader with the multiarch libc.so.6 hangs in the first thread's creation.
# Each run is bounded, so a hang fails here with its name instead of holding CI to its time-out.
limit=${NIGHTPAW_CROSS_RUN_SECONDS:-600}
run() {
  local rc=0
  timeout -k 10 "$limit" qemu-aarch64-static "$@" || rc=$?
  [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] && return "$rc"
  echo "cross: '$*' did not finish within $limit s under qemu-aarch64" >&2
  return "$rc"
}

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
echo "cross: headless game under qemu-aarch64"
"$native" prefs set IsTutorOn int 0 --data-dir "$tmp/smoke"  # a run, not the first-run tutorial
run "$bin" --headless --scene play --frames 600 --data-dir "$tmp/smoke" >"$tmp/smoke.json" 2>"$tmp/err" ||
  { cat "$tmp/err" >&2; exit 1; }
grep -q '"state"' "$tmp/smoke.json" || { echo "cross: the headless game printed no run summary" >&2; exit 1; }

for rep in tests/data/replays/*.rep; do
  echo "cross: committed replay $rep"
  run "$bin" --replay "$rep" >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
done

cat >"$tmp/device.json" <<'JSON'
{"platform":"android","screen":[1920,1080],"systemLanguage":"en","network":"local","localTime":"2026-12-05T10:00:00",
 "ads":{"rewarded":"reward","interstitial":"loads"}}
JSON
for i in $(seq 1 "$runs"); do
  seed=$((100 + i)) level=$(( (i - 1) % 3 + 1 ))
  rep="$tmp/run$i.rep"
  echo "cross: autoplay level $level seed $seed, $frames frames: x86-64 records, aarch64 replays"
  args=(--headless --scene play --frames "$frames" --seed "$seed" --autoplay "$level" --device "$tmp/device.json")
  for d in n$i a$i; do "$native" prefs set IsTutorOn int 0 --data-dir "$tmp/$d"; done
  "$native" "${args[@]}" --data-dir "$tmp/n$i" --record "$rep" >"$tmp/native$i.json" 2>/dev/null
  run "$bin" --replay "$rep" >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
  run "$bin" "${args[@]}" --data-dir "$tmp/a$i" >"$tmp/arm$i.json" 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
  cmp -s "$tmp/native$i.json" "$tmp/arm$i.json" || {
    echo "cross: the autoplay summaries differ between x86-64 and aarch64:" >&2
    cat "$tmp/native$i.json" "$tmp/arm$i.json" >&2
    exit 1
  }
done

if [ "$tests" = 1 ]; then
  # The windowed end-to-end runs draw hundreds of frames through Mesa's software OpenGL, whose
  # rasteriser threads are emulated too: minutes per run under qemu-user, past their time limit.
  # They run in the native suite; here they are left out, and the script says so.
  slow='ScreenMatrix|PlaySceneRunTest|WindowedAudio|AWindowedRunReplaysHeadless'
  echo "cross: unit tests under qemu-aarch64 (leaving out the windowed end-to-end runs: $slow)"
  (cd "$out" && ctest -j "$jobs" --output-on-failure -E "$slow")
fi
echo "cross: aarch64 runs the same game"
