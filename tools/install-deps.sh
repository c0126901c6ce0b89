#!/usr/bin/env bash
# Installs the Debian packages Nightpaw needs to build, run and test, skipping those already present.
# Each group names who uses it; add a package only together with its user.
set -euo pipefail
pkgs=(
  # the build
  build-essential cmake ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
  # the text font, found through fontconfig and copied beside the binary
  fonts-dejavu-core fontconfig
  # the tests and benchmarks; python3 runs the room checker and the art and sound generators
  libgtest-dev libgmock-dev libbenchmark-dev python3
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
