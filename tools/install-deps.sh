#!/usr/bin/env bash
# Installs the Debian packages Nightpaw needs to build, run and test, skipping those already present.
# Each group names who uses it; add a package only together with its user.
set -euo pipefail
pkgs=(
  # the build
  build-essential cmake ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
  # image downloads (HTTP GET of the image utilities)
  libcurl4-openssl-dev
  # the text font, found through fontconfig and copied beside the binary
  fonts-dejavu-core fontconfig
  # the tests and benchmarks; python3 runs the room checker and the art and sound generators
  libgtest-dev libgmock-dev libbenchmark-dev python3
)
# Wanted but not needed: the rooms' level editor (Debian 12: Tiled 1.8). A test saves every room
# through it and skips, saying so, where it cannot be installed.
optional=(tiled)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  updated=1
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for p in "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  echo "install-deps: installing $p"
  [ "$updated" -eq 1 ] || { $SUDO apt-get update -qq || true; updated=1; }
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$p" ||
    echo "install-deps: $p could not be installed; the tests that need it skip"
done
