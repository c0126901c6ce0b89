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
# unit tests for aarch64 and runs them under the emulator.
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

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# The native build first: it records the runs that the aarch64 build must replay.
./tools/install-deps.sh
native=build/release/nightpaw
if [ -x build/ci/nightpaw ]; then native=build/ci/nightpaw; else
  cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)" --target nightpaw
fi

# Every architecture-dependent library package the native build installs, for arm64 as well.
# (Compiler runtimes such as the sanitizer and fuzzer libraries are tools of the native build.)
mapfile -t libs < <(sed -n '/^pkgs=(/,/^)/p' tools/install-deps.sh | tr ' ' '\n' | grep -E '^lib.*-dev$' |
  grep -vE '^lib(clang|llvm)')
want=(g++-aarch64-linux-gnu qemu-user-static libjack-jackd2-0:arm64)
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
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$out" -j "$(nproc)" "${targets[@]}"
bin=$out/nightpaw
readelf -h "$bin" | grep -q AArch64 || { echo "cross: $bin is not an aarch64 binary" >&2; exit 1; }
run() { qemu-aarch64-static -L /usr/aarch64-linux-gnu "$@"; }

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
echo "cross: headless game under qemu-aarch64"
"$native" prefs set IsTutorOn int 0 --data-dir "$tmp/smoke"  # a run, not the first-run tutorial
run "$bin" --headless --scene play --frames 600 --data-dir "$tmp/smoke" 2>/dev/null | grep -q '"state"'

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
  run "$bin" "${args[@]}" --data-dir "$tmp/a$i" >"$tmp/arm$i.json" 2>/dev/null
  cmp -s "$tmp/native$i.json" "$tmp/arm$i.json" || {
    echo "cross: the autoplay summaries differ between x86-64 and aarch64:" >&2
    cat "$tmp/native$i.json" "$tmp/arm$i.json" >&2
    exit 1
  }
done

if [ "$tests" = 1 ]; then
  echo "cross: unit tests under qemu-aarch64"
  (cd "$out" && ctest -j "$(nproc)" --output-on-failure)
fi
echo "cross: aarch64 runs the same game"
